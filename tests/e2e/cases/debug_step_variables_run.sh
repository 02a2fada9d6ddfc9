# The debugger stops at the root first; variables are listed by name.
tarn-cli import /dev/stdin -o count.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mShowOkAtEnd": 0},
 "commands": [
  {"level": 1, "type": "Assign", "properties": {"Variable": "n", "Value": "1"}},
  {"level": 1, "type": "Assign", "properties": {"Variable": "m", "Value": "[n]2"}}
 ]}
JSON
printf 's\ns\nv\nr\n' | tarn-cli debug count.trn
# STDERR: About to execute the command: Script
# STDERR: debug (step, run, quit, variables, break N, delete N) [step]: s
# STDERR: About to execute the command: n = 1
# STDERR: debug (step, run, quit, variables, break N, delete N) [step]: s
# STDERR: About to execute the command: m = 12
# STDERR: debug (step, run, quit, variables, break N, delete N) [step]: v
# STDERR:   m = 
# STDERR:   n = 1
# STDERR: debug (step, run, quit, variables, break N, delete N) [step]: r
