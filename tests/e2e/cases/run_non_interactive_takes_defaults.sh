# Without answers every question takes its first choice: Yes, Terminate.
tarn-cli import /dev/stdin -o ask.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0},
 "commands": [
  {"level": 1, "type": "Alert", "properties": {"Message": "Go on?", "Buttons": 3,
   "Variable": "answer"}},
  {"level": 1, "type": "Write", "properties": {"File": "", "Message": "[answer]"}},
  {"level": 1, "type": "Comment", "properties": {"Comment": "never reached"}}
 ]}
JSON
echo continue | tarn-cli run --non-interactive --verbose ask.trn
# STDERR: > Script
# STDERR: > Information: Go on?
# STDERR: [Tarn]
# STDERR: Information: Go on?
# STDERR: Answer (yes, no, cancel) [yes]: yes
# STDERR: > Write to file <<blank>>
# STDERR: Script Error: File name cannot be blank
# STDERR: Press Terminate to end the script
# STDERR: Choice (terminate, details) [terminate]: terminate
# STDERR: Warning: Script failed due to a script error
# STATUS: 2
