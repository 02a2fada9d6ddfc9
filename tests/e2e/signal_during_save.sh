#!/usr/bin/env bash
# signal_during_save.sh STALLED_SAVE: a signal that ends a program in the
# middle of a save leaves nothing of the new file and the old file as it
# was, for each signal that asks a program to end.
set -uo pipefail
# Job control: a background job without it ignores SIGINT.
set -m
stalled_save=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
for signal in TERM HUP INT; do
    find "$scratch" -mindepth 1 -delete
    echo old >"$scratch/script.trn"
    coproc saver { exec "$stalled_save" "$scratch/script.trn"; }
    pid=$saver_PID
    read -r -t 10 state <&"${saver[0]}"
    [ "$state" = writing ] || { echo "$signal: the save did not begin to write"; failed=1; }
    kill -$signal "$pid"
    wait "$pid" 2>/dev/null
    status=$?
    left=$(cd "$scratch" && ls -A)
    [ "$status" -eq $((128 + $(kill -l $signal))) ] || { echo "$signal: status $status"; failed=1; }
    [ "$left" = script.trn ] || { echo "$signal: left behind: $left"; failed=1; }
    [ "$(cat "$scratch/script.trn")" = old ] || { echo "$signal: the old file changed"; failed=1; }
done
exit $failed
