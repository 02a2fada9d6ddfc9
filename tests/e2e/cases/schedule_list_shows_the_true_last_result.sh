# schedule list takes the last result from the run that started last: none
# before the first run, "running" while its tarn-cli runs, "unfinished"
# once it was killed without an end event (not the run before it), and the
# end's status and changes once a run ends. --json gives one object a line.
export TARN_SYSTEMD_DIR=$PWD/units XDG_STATE_HOME=$PWD/state
tarn-cli import /dev/stdin -o wait.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mShowOkAtEnd": 0},
 "commands": [{"level": 1, "type": "Execute", "properties": {"Command":
   "touch started; n=0; while test ! -e go && test $n -lt 600; do sleep 0.05; n=$((n+1)); done"}}]}
JSON
tarn-cli schedule add wait.trn --on daily --no-enable >/dev/null 2>&1
list() { tarn-cli schedule list "$@" | sed "s|$PWD|PWD|"; }
list --json
await_started() {
    n=0; while test ! -e started && test $n -lt 600; do sleep 0.05; n=$((n+1)); done
    rm started
}
log=state/tarn/wait.log
touch go
tarn-cli run --log $log wait.trn
rm go
tarn-cli run --log $log wait.trn & pid=$!
await_started
list --json
list
{ kill -9 $pid; wait $pid; } 2>/dev/null
list --json
list
touch go
tarn-cli run --log $log -D x=1 wait.trn
list --json
# STDOUT: {"name":"wait","calendar":"daily","script":"PWD/wait.trn","next":"{{...}}","last":null,"random_delay":null,"timeout":null,"properties":[]}
# STDOUT: {"name":"wait","calendar":"daily","script":"PWD/wait.trn","next":"{{...}}","last":{"run":"{{...}}","status":null,"status_name":"running","time":"{{...}}","changes":null},"random_delay":null,"timeout":null,"properties":[]}
# STDOUT: NAME  CALENDAR  NEXT RUN {{...}} LAST RESULT {{...}} SCRIPT
# STDOUT: wait  daily {{...}} running since {{...}}  PWD/wait.trn
# STDOUT: {"name":"wait","calendar":"daily","script":"PWD/wait.trn","next":"{{...}}","last":{"run":"{{...}}","status":null,"status_name":"unfinished","time":"{{...}}","changes":null},"random_delay":null,"timeout":null,"properties":[]}
# STDOUT: NAME  CALENDAR  NEXT RUN {{...}} LAST RESULT {{...}} SCRIPT
# STDOUT: wait  daily {{...}} unfinished, started at {{...}}  PWD/wait.trn
# STDOUT: {"name":"wait","calendar":"daily","script":"PWD/wait.trn","next":"{{...}}","last":{"run":"{{...}}","status":0,"status_name":"ok","time":"{{...}}","changes":1},"random_delay":null,"timeout":null,"properties":[]}
