#!/usr/bin/env bash
# kill_during_write.sh TARN_CLI: tarn-cli killed by SIGKILL while Write to
# File overwrites a file, and while import saves a script over an older
# one, leaves the old file or the new one whole, and nothing beside it.
# tarn-cli is stopped just before each of its writes to the folder in turn
# (the first, every one between, the last before the rename) and killed
# there; TARN_STOP_AT_WRITE names the library that stops it.
set -uo pipefail
cli=$1
. "$(dirname "$0")/helpers.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
scratch=$(pwd -P)  # as /proc names the files
failed=0

# Write to File: a message of 16 MiB, 64 bytes doubled until an expansion
# cuts it at its longest.
{
    echo '{"format": "tarn-script", "version": 5,'
    echo ' "settings": {"mProgress.Progress": 0, "mShowOkAtEnd": 0},'
    echo ' "commands": ['
    echo '  {"level": 1, "type": "Assign", "properties": {"Variable": "x", "Value": "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"}},'
    for _ in $(seq 19); do
        echo '  {"level": 1, "type": "Assign", "properties": {"Variable": "x", "Value": "[x][x]"}},'
    done
    echo '  {"level": 1, "type": "Write", "properties": {"File": "[out]", "Message": "[x]", "Newline": 0}}'
    echo ' ]}'
} >write.json

# A save: the JSON form of a script of 200,000 comments.
{
    echo '{"format": "tarn-script", "version": 5, "commands": ['
    seq 199999 | sed 's/.*/{"level": 1, "type": "Comment", "properties": {"Comment": "a comment"}},/'
    echo '{"level": 1, "type": "Comment", "properties": {"Comment": "last"}}]}'
} >save.json
printf '{"format": "tarn-script", "version": 5, "commands": []}' >small.json

mkdir whole
"$cli" run -D out=whole/written write.json || { echo "the whole write failed"; exit 1; }
"$cli" import save.json -o whole/saved.trn || { echo "the whole save failed"; exit 1; }

# kill_at_each_write NAME OLD WHOLE FEWEST COMMAND...: kills COMMAND at its
# first write to a file of ./target, then at its second, and so on until a
# run reaches no more writes and ends; each time checks what is left. At
# least FEWEST kills must have landed.
kill_at_each_write() {
    local name=$1 old=$2 whole=$3 fewest=$4
    shift 4
    local write=0 landed=1 left
    while [ $landed = 1 ]; do
        write=$((write + 1))
        rm -rf target
        mkdir target
        cp "$old" target/file
        kill_at_write $write "$scratch/target/*" "$@" >/dev/null 2>&1 || landed=0
        left=$(ls -A target)
        if [ "$left" != file ]; then
            echo "$name, write $write: left in the folder: $left"
            failed=1
        elif [ $landed = 0 ] && ! cmp -s target/file "$whole"; then
            echo "$name: a run that was not killed did not leave the new file"
            failed=1
        elif ! cmp -s target/file "$old" && ! cmp -s target/file "$whole"; then
            echo "$name, write $write: the file is neither the old one nor the new one ($(stat -c %s target/file) bytes)"
            failed=1
        fi
    done
    if [ $((write - 1)) -lt "$fewest" ]; then
        echo "$name: killed at $((write - 1)) writes, fewer than $fewest"
        failed=1
    fi
}

echo old >old.txt
kill_at_each_write "Write to File" old.txt whole/written 1 "$cli" run -D out=target/file write.json
"$cli" import small.json -o old.trn
# The save writes a piece at a time: a first, a middle and a last at least.
kill_at_each_write "save" old.trn whole/saved.trn 3 "$cli" import save.json -o target/file
exit $failed
