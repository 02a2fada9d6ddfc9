# Each question reads one line; anything that is not a button asks again.
tarn-cli import /dev/stdin -o ask.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0},
 "commands": [
  {"level": 1, "type": "Alert", "properties": {"Title": "Disk", "Message": "Clean up?",
   "Type": 3, "Buttons": 2, "Variable": "answer"}},
  {"level": 1, "type": "Write", "properties": {"File": "answer.txt", "Message": "[answer]",
   "Newline": 0}}
 ]}
JSON
printf 'maybe\nN\n' | tarn-cli run ask.trn
cat answer.txt
# STDOUT: No
# STDERR: [Disk]
# STDERR: Question: Clean up?
# STDERR: Answer (yes, no) [yes]: maybe
# STDERR: Answer (yes, no) [yes]: N
# STDERR: Information: Script completed OK
