# --quiet keeps warnings, errors and the summary of a run that fails; a
# question answered by a line shows with its answer.
tarn-cli import /dev/stdin -o quiet.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0},
 "commands": [
  {"level": 1, "type": "Alert", "properties": {"Message": "Disk nearly full", "Type": 1}},
  {"level": 1, "type": "Alert", "properties": {"Message": "Go on?", "Type": 3, "Buttons": 2}},
  {"level": 1, "type": "Write", "properties": {"File": "", "Message": "x"}}
 ]}
JSON
printf '\nyes\n' | tarn-cli run --quiet quiet.trn
# STDERR: [Tarn]
# STDERR: Warning: Disk nearly full
# STDERR: Answer (ok) [ok]: 
# STDERR: [Tarn]
# STDERR: Question: Go on?
# STDERR: Answer (yes, no) [yes]: yes
# STDERR: Script Error: File name cannot be blank
# STDERR: Warning: Script failed due to a script error
# STATUS: 2
