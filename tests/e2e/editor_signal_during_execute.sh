#!/usr/bin/env bash
# editor_signal_during_execute.sh TARN TARN_CLI: a signal that ends the
# editor while it runs a script (tarn -r) that waits for an Execute
# removes Execute's temporary script, for each signal that asks a program
# to end.
set -uo pipefail
# Job control: a background job without it ignores SIGINT.
set -m
tarn=$1
cli=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
"$cli" import /dev/stdin -o wait.trn <<'JSON' || exit 1
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mShowOkAtEnd": 0},
 "commands": [
  {"level": 1, "type": "Execute", "properties": {"Command": "echo $$ >sh.pid\nexec sleep 30"}}
 ]}
JSON
mkdir tmp
# Qt would make its runtime folder in TMPDIR otherwise.
mkdir -m 0700 runtime
export XDG_RUNTIME_DIR=$scratch/runtime
failed=0
for signal in TERM HUP INT; do
    rm -f sh.pid
    TMPDIR=$scratch/tmp "$tarn" -r wait.trn 2>/dev/null &
    editor=$!
    for _ in $(seq 200); do [ -s sh.pid ] && break; sleep 0.05; done
    [ -n "$(ls tmp)" ] || { echo "$signal: no temporary script while running"; failed=1; }
    kill -$signal $editor
    wait $editor 2>/dev/null
    status=$?
    [ -s sh.pid ] && kill "$(cat sh.pid)" 2>/dev/null
    [ "$status" -eq $((128 + $(kill -l $signal))) ] || { echo "$signal: status $status"; failed=1; }
    left=$(ls tmp)
    [ -z "$left" ] || { echo "$signal: left behind: $left"; failed=1; rm -f tmp/*; }
done
exit $failed
