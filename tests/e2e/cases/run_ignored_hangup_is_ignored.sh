# A signal ignored from the start stays ignored: under nohup a SIGHUP does
# not end the run.
tarn-cli import /dev/stdin -o wait.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mShowOkAtEnd": 0},
 "commands": [
  {"level": 1, "type": "Execute", "properties": {"Command": "touch started; sleep 0.5"}},
  {"level": 1, "type": "Write", "properties": {"File": "after.txt", "Message": "ran", "Newline": 0}}
 ]}
JSON
set -m
(trap '' HUP; exec tarn-cli run wait.trn) &
runner=$!
for _ in $(seq 100); do [ -e started ] && break; sleep 0.05; done
kill -HUP $runner
wait $runner
echo "status $?"
cat after.txt; echo
# STDOUT: status 0
# STDOUT: ran
