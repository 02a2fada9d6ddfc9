# Breakpoints by the numbers show gives (the root is 0): run goes on to the
# next one and stops before it, in every pass of a loop until it is
# deleted; a number that names no command is refused with the range.
tarn-cli import /dev/stdin -o loop.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mShowOkAtEnd": 1, "mProgress.Progress": 0},
 "commands": [
  {"level": 1, "type": "Comment", "properties": {"Comment": "first"}},
  {"level": 1, "type": "Lloop", "properties": {"List": "a\nb\nc", "Variable": "i"}},
  {"level": 2, "type": "Comment", "properties": {"Comment": "item [i]"}},
  {"level": 1, "type": "Comment", "properties": {"Comment": "last"}}
 ]}
JSON
printf 'break 3\nb 4\nbreak 5\nbreak x\ndelete 1\nrun\nr\ndelete 3\nr\nr\n' | tarn-cli debug loop.trn
# STDERR: About to execute the command: Script
# STDERR: debug (step, run, quit, variables, break N, delete N) [step]: break 3
# STDERR: Breakpoint at 3: item [i]
# STDERR: debug (step, run, quit, variables, break N, delete N) [step]: b 4
# STDERR: Breakpoint at 4: last
# STDERR: debug (step, run, quit, variables, break N, delete N) [step]: break 5
# STDERR: Error: There is no command 5: the script's are numbered 0 to 4
# STDERR: debug (step, run, quit, variables, break N, delete N) [step]: break x
# STDERR: Error: break takes the number of a command, 0 to 4 in the order tarn-cli show lists them
# STDERR: debug (step, run, quit, variables, break N, delete N) [step]: delete 1
# STDERR: No breakpoint at 1
# STDERR: debug (step, run, quit, variables, break N, delete N) [step]: run
# STDERR: About to execute the command: item a
# STDERR: debug (step, run, quit, variables, break N, delete N) [step]: r
# STDERR: About to execute the command: item b
# STDERR: debug (step, run, quit, variables, break N, delete N) [step]: delete 3
# STDERR: Deleted the breakpoint at 3: item [i]
# STDERR: debug (step, run, quit, variables, break N, delete N) [step]: r
# STDERR: About to execute the command: last
# STDERR: debug (step, run, quit, variables, break N, delete N) [step]: r
# STDERR: Information: Script completed OK
