# An Exit set to fail ends the run with status 5: its prompt, the summary,
# and the log's error and end events say so. Asked, it may carry on.
tarn-cli import /dev/stdin -o failed.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0},
 "commands": [
  {"level": 1, "type": "Exit", "properties": {"Failed": 1}},
  {"level": 1, "type": "Write", "properties": {"File": "after.txt", "Message": "x"}}
 ]}
JSON
tarn-cli show failed.trn
tarn-cli run --non-interactive --log run.log failed.trn
echo "status $?"
grep -o '"\(event\|class\|status_name\)":"[^"]*"\|"\(failed\|status\)":[a-z0-9]*' run.log | paste -sd' '
[ -e after.txt ] || echo 'after.txt is missing'
tarn-cli import /dev/stdin -o ask.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mError.Exit": 1},
 "commands": [
  {"level": 1, "type": "Exit", "properties": {"Failed": 1}},
  {"level": 1, "type": "Write", "properties": {"File": "after.txt", "Message": "x"}}
 ]}
JSON
echo continue | tarn-cli run --quiet ask.trn
echo "status $?"
ls after.txt
# STDOUT: Script
# STDOUT:   Exit (failed)
# STDOUT:   Write to file after.txt
# STDOUT: status 5
# STDOUT: "event":"start" "event":"question" "event":"error" "class":"exit" "failed":true "event":"end" "status":5 "status_name":"failed"
# STDOUT: after.txt is missing
# STDOUT: status 0
# STDOUT: after.txt
# STDERR: Exit: Script has been ended as failed by an Exit command
# STDERR: Press Terminate to end the script
# STDERR: Choice (terminate, details) [terminate]: terminate
# STDERR: Warning: Script was ended as failed by an Exit command
# STDERR: Exit: Script has been ended as failed by an Exit command
# STDERR: Press Terminate to end the script, or press Continue to ignore this message and carry on.
# STDERR: Choice (terminate, continue, details) [terminate]: continue
