# SIGTERM, SIGHUP and (with no Cancel offered) Ctrl+C end a run that waits
# for an Execute: what the script started ends too (the shell and the
# sleep it left in the background), the temporary script is removed, what
# ran before stays, the log closes with the signal, and tarn-cli ends by
# that signal. Job control gives the run its own process group, so that
# SIGINT is not ignored in it as in a background job without.
set -m
tarn-cli import /dev/stdin -o wait.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0},
 "commands": [
  {"level": 1, "type": "Write", "properties": {"File": "before.txt", "Message": "x"}},
  {"level": 1, "type": "Execute", "properties": {
   "Command": "sleep 60 &\necho $! >sleep.pid\nwait\necho late >late.txt"}},
  {"level": 1, "type": "Write", "properties": {"File": "after.txt", "Message": "x"}}
 ]}
JSON
mkdir tmp
for signal in TERM HUP INT; do
    rm -f sleep.pid before.txt run.log
    TMPDIR=$PWD/tmp tarn-cli run --log run.log wait.trn 2>/dev/null &
    runner=$!
    for _ in $(seq 100); do [ -s sleep.pid ] && break; sleep 0.05; done
    kill -$signal $runner
    wait $runner 2>/dev/null
    echo "$signal: status $?"
    kill -0 "$(cat sleep.pid)" 2>/dev/null && echo "the sleep is still running"
    ls tmp
    ls before.txt after.txt late.txt 2>&1 | sed 's/.*cannot access/missing/'
    tail -n 1 run.log | grep -o '"\(event\|status_name\|signal\)":"[^"]*"' | paste -sd' '
done
# STDOUT: TERM: status 143
# STDOUT: missing 'after.txt': No such file or directory
# STDOUT: missing 'late.txt': No such file or directory
# STDOUT: before.txt
# STDOUT: "event":"end" "status_name":"abort" "signal":"SIGTERM"
# STDOUT: HUP: status 129
# STDOUT: missing 'after.txt': No such file or directory
# STDOUT: missing 'late.txt': No such file or directory
# STDOUT: before.txt
# STDOUT: "event":"end" "status_name":"abort" "signal":"SIGHUP"
# STDOUT: INT: status 130
# STDOUT: missing 'after.txt': No such file or directory
# STDOUT: missing 'late.txt': No such file or directory
# STDOUT: before.txt
# STDOUT: "event":"end" "status_name":"abort" "signal":"SIGINT"
