# -D sets variables when the run starts; a value is stored as typed and
# expanded where it is used, so it may name other variables.
tarn-cli import /dev/stdin -o greet.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mShowOkAtEnd": 0},
 "commands": [
  {"level": 1, "type": "Write", "properties": {"File": "[out]", "Message": "[greeting]", "Newline": 0}}
 ]}
JSON
tarn-cli run -D out=greeting.txt --define 'greeting=Hello, [name]=' -D name=World greet.trn
cat greeting.txt; echo
# STDOUT: Hello, World=
