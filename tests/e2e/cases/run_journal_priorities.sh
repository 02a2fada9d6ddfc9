# When systemd's journal reads stderr (JOURNAL_STREAM names it), every line
# starts with its priority: <3> errors, <4> warnings (an Alert's caption
# too), <6> the rest; a JOURNAL_STREAM that names another stream is not
# the journal's.
tarn-cli import /dev/stdin -o journal.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mError.ProgramError": 2},
 "commands": [
  {"level": 1, "type": "Alert", "properties": {"Message": "Disk nearly full", "Type": 1}},
  {"level": 1, "type": "Write", "properties": {"File": "", "Message": "x"}},
  {"level": 1, "type": "Exit"}
 ]}
JSON
JOURNAL_STREAM=$(stat -L -c '%d:%i' /proc/self/fd/2) tarn-cli run --verbose journal.trn
JOURNAL_STREAM=1:1 tarn-cli run -D bad:name=1 journal.trn
JOURNAL_STREAM=$(stat -L -c '%d:%i' /proc/self/fd/2) tarn-cli run -D bad:name=1 journal.trn
# STDERR: <6>> Script
# STDERR: <6>> Warning: Disk nearly full
# STDERR: <4>[Tarn]
# STDERR: <4>Warning: Disk nearly full
# STDERR: <6>Answer (ok) [ok]: ok
# STDERR: <6>> Write to file <<blank>>
# STDERR: <6>> Exit
# STDERR: <4>Exit: Script has been terminated by an Exit command
# STDERR: <6>Press Terminate to end the script
# STDERR: <6>Choice (terminate, details) [terminate]: terminate
# STDERR: <4>Warning: Script was terminated by an Exit command
# STDERR: tarn-cli: -D bad:name=1: Variable name  must not include any ':' or ']' characters
# STDERR: <3>tarn-cli: -D bad:name=1: Variable name  must not include any ':' or ']' characters
# STATUS: 64
