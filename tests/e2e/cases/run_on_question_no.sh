# --on-question=no takes No where the Alert offers it, else Cancel, else
# OK; an answer line still decides.
tarn-cli import /dev/stdin -o ask.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mShowOkAtEnd": 0},
 "commands": [
  {"level": 1, "type": "Alert", "properties": {"Message": "Delete?", "Type": 3, "Buttons": 2,
   "Variable": "a"}},
  {"level": 1, "type": "Alert", "properties": {"Message": "Go on?", "Buttons": 1,
   "Variable": "b", "AutoCancel": 0}},
  {"level": 1, "type": "Alert", "properties": {"Message": "Done", "Type": 1, "Variable": "c"}},
  {"level": 1, "type": "Alert", "properties": {"Message": "Again?", "Type": 3, "Buttons": 2,
   "Variable": "d"}},
  {"level": 1, "type": "Write", "properties": {"File": "answers.txt", "Message": "[a] [b] [c] [d]", "Newline": 0}}
 ]}
JSON
printf '\n\n\nyes\n' | tarn-cli run --on-question=no ask.trn
cat answers.txt; echo
# STDOUT: No Cancel Ok Yes
# STDERR: [Tarn]
# STDERR: Question: Delete?
# STDERR: Answer (yes, no) [no]: 
# STDERR: [Tarn]
# STDERR: Information: Go on?
# STDERR: Answer (ok, cancel) [cancel]: 
# STDERR: [Tarn]
# STDERR: Warning: Done
# STDERR: Answer (ok) [ok]: 
# STDERR: [Tarn]
# STDERR: Question: Again?
# STDERR: Answer (yes, no) [no]: yes
