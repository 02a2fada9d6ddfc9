# Ctrl+C is the progress window's Cancel: the endless While stops at its
# next check, under the User Abort policy (Terminate, by default).
tarn-cli import /dev/stdin -o endless.trn <<'JSON'
{"format": "tarn-script", "version": 5, "commands": [{"level": 1, "type": "While"}]}
JSON
tarn-cli run --non-interactive endless.trn &
runner=$!
sleep 0.5
kill -INT $runner
wait $runner
# STDERR:
# STDERR: (Ctrl+C: the script stops before its next command)
# STDERR: Abort: Script has been terminated by an Abort
# STDERR: Press Terminate to end the script
# STDERR: Choice (terminate, details) [terminate]: terminate
# STDERR: Warning: Script was aborted
# STATUS: 1
