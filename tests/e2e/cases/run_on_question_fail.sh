# --on-question=fail answers nothing: the run ends with status 1 at the
# question, whatever the User Abort policy, the variable keeps its value
# and nothing after the Alert runs. An Alert with only OK is no question.
tarn-cli import /dev/stdin -o ask.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mError.UserAbort": 2},
 "commands": [
  {"level": 1, "type": "Alert", "properties": {"Message": "Starting", "Type": 0}},
  {"level": 1, "type": "Alert", "properties": {"Message": "Delete every file in [dir]?",
   "Type": 3, "Buttons": 2, "Variable": "answer"}},
  {"level": 1, "type": "Write", "properties": {"File": "after.txt", "Message": "[answer]"}}
 ]}
JSON
tarn-cli run --on-question=fail --non-interactive -D dir=/srv/old ask.trn
echo "status $?"
ls
# STDOUT: status 1
# STDOUT: ask.trn
# STDERR: [Tarn]
# STDERR: Information: Starting
# STDERR: Answer (ok) [ok]: ok
# STDERR: [Tarn]
# STDERR: Question: Delete every file in /srv/old?
# STDERR: Answer (yes, no): 
# STDERR: Error: No answer may be given to the question "Delete every file in /srv/old?" of the command Query: Delete every file in /srv/old?; the run ends
# STDERR: Warning: Script was aborted
