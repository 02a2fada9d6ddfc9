# "-" reads the script (either form) from standard input; its questions are
# then decided by --on-question, since no answer can come from there.
tarn-cli import /dev/stdin -o ask.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mShowOkAtEnd": 0},
 "commands": [
  {"level": 1, "type": "Alert", "properties": {"Message": "Go on?", "Buttons": 2,
   "Variable": "answer"}},
  {"level": 1, "type": "Write", "properties": {"File": "out.txt", "Message": "[answer] [:title]", "Newline": 0}}
 ]}
JSON
tarn-cli run --on-question=no - <ask.trn
cat out.txt; echo
tarn-cli export ask.trn | tarn-cli run --quiet --on-question=no -
cat out.txt; echo
tarn-cli show - <ask.trn
# STDOUT: No Script
# STDOUT: No Script
# STDOUT: Script
# STDOUT:   Information: Go on?
# STDOUT:   Write to file out.txt
# STDERR: [Tarn]
# STDERR: Information: Go on?
# STDERR: Answer (yes, no) [no]: no
