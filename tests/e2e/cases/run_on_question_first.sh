# --on-question=first (the default) answers a question that gets no line
# with its first button.
tarn-cli import /dev/stdin -o ask.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0},
 "commands": [
  {"level": 1, "type": "Alert", "properties": {"Message": "Delete every file in [dir]?",
   "Type": 3, "Buttons": 2, "Variable": "answer"}},
  {"level": 1, "type": "Write", "properties": {"File": "answer.txt", "Message": "[answer]", "Newline": 0}}
 ]}
JSON
tarn-cli run --on-question=first -D dir=/srv/old ask.trn
cat answer.txt; echo
# STDOUT: Yes
# STDERR: [Tarn]
# STDERR: Question: Delete every file in /srv/old?
# STDERR: Answer (yes, no) [yes]: yes
# STDERR: Information: Script completed OK
