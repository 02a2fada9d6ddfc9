# Quit under the Terminate policy ends the run with the user-abort status.
tarn-cli import /dev/stdin -o quit.trn <<'JSON'
{"format": "tarn-script", "version": 5, "commands": [
  {"level": 1, "type": "Comment", "properties": {"Comment": "first"}}]}
JSON
printf 'q\n' | tarn-cli debug quit.trn
# STDERR: About to execute the command: Script
# STDERR: debug (step, run, quit, variables, break N, delete N) [step]: q
# STDERR: Abort: Script has been terminated by an Abort
# STDERR: Press Terminate to end the script
# STDERR: Choice (terminate, details) [terminate]: terminate
# STDERR: Warning: Script was aborted
# STATUS: 1
