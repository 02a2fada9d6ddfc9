# Started with standard input, output or error closed, tarn-cli opens
# /dev/null in its place first: its log, opened next, does not take the
# number, so what goes to standard error (an Alert in a run that asks no
# questions) stays out of the log, and a Write to File writes its file.
tarn-cli import /dev/stdin -o job.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0},
 "commands": [
  {"level": 1, "type": "Alert", "properties": {"Message": "hello"}},
  {"level": 1, "type": "Write", "properties": {"File": "out.txt", "Message": "written", "Newline": 0}}
 ]}
JSON
run() { tarn-cli run --non-interactive --log run.log job.trn; }
for closed in 0 1 2; do
    rm -f run.log out.txt
    case $closed in
        0) run 0<&- 2>/dev/null ;;
        1) run 1>&- 2>/dev/null ;;
        2) run 2>&- ;;
    esac
    echo "fd $closed closed: status $?, out.txt: $(cat out.txt)"
    sed 's/^{"event":"\([a-z]*\)".*/\1/' run.log
done
# STDOUT: fd 0 closed: status 0, out.txt: written
# STDOUT: start
# STDOUT: change
# STDOUT: end
# STDOUT: fd 1 closed: status 0, out.txt: written
# STDOUT: start
# STDOUT: change
# STDOUT: end
# STDOUT: fd 2 closed: status 0, out.txt: written
# STDOUT: start
# STDOUT: change
# STDOUT: end
