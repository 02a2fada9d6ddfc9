# An Exit inside a loop ends the whole run; the status is the run status.
# A continued script error lets the run go on; details show the command.
tarn-cli import /dev/stdin -o exit.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mError.ProgramError": 1},
 "commands": [
  {"level": 1, "type": "Write", "properties": {"File": "", "Message": "x"}},
  {"level": 1, "type": "Lloop", "properties": {"List": "a\r\nb", "Variable": "item"}},
  {"level": 2, "type": "Exit"},
  {"level": 1, "type": "Comment", "properties": {"Comment": "never reached"}}
 ]}
JSON
printf 'c\nd\n\n' | tarn-cli run exit.trn
# STDERR: Script Error: File name cannot be blank
# STDERR: Press Terminate to end the script, or press Continue to ignore this message and carry on.
# STDERR: Choice (terminate, continue, details) [terminate]: c
# STDERR: Exit: Script has been terminated by an Exit command
# STDERR: Press Terminate to end the script
# STDERR: Choice (terminate, details) [terminate]: d
# STDERR: Exception occurred in the command
# STDERR:
# STDERR: Exit
# STDERR: Choice (terminate, details) [terminate]: 
# STDERR: Warning: Script was terminated by an Exit command
# STATUS: 3
