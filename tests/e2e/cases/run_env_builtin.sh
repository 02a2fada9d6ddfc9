# [:env:NAME] is the environment variable's value, not expanded again; an
# unset one is empty; other unknown built-ins stay as typed.
tarn-cli import /dev/stdin -o env.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mShowOkAtEnd": 0},
 "commands": [
  {"level": 1, "type": "Write", "properties": {"File": "env.txt",
   "Message": "<[:env:HOME]> <[:env:TARN_E2E_UNSET]> <[:env:TARN_E2E_BRACKETS]> <[:env]> <[:foo]>", "Newline": 0}}
 ]}
JSON
HOME=/home/e2e TARN_E2E_BRACKETS='[:date]' tarn-cli run env.trn
cat env.txt; echo
# STDOUT: </home/e2e> <> <[:date]> <[:env]> <[:foo]>
