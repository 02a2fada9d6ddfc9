#!/usr/bin/env bash
# kill_during_write.sh TARN_CLI: tarn-cli killed by SIGKILL while Write to
# File overwrites a file, and while import saves a script over an older
# one, leaves the old file or the new one whole, and nothing beside it. It
# kills each until enough kills landed while tarn-cli had a file of the
# folder open.
set -uo pipefail
cli=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
failed=0
wanted_hits=5
most_tries=200

# Write to File: a message of 32 MiB, 64 bytes doubled 19 times.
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

# Whether process $1 has a file of folder $2 open (the old file, or the new
# one, which may have no name yet).
has_open_file_in() {
    [ -n "$(find /proc/"$1"/fd -lname "$2/*" -print -quit 2>/dev/null)" ]
}

# kill_while_writing NAME OLD WHOLE COMMAND...: runs COMMAND over and over,
# killing it once it has a file of ./target open, and checks what is left.
kill_while_writing() {
    local name=$1 old=$2 whole=$3
    shift 3
    local hits=0 tries=0 pid left
    while [ $hits -lt $wanted_hits ] && [ $tries -lt $most_tries ]; do
        tries=$((tries + 1))
        rm -rf target
        mkdir target
        cp "$old" target/file
        "$@" &
        pid=$!
        while kill -0 "$pid" 2>/dev/null && ! has_open_file_in "$pid" "$scratch/target"; do :; done
        if has_open_file_in "$pid" "$scratch/target"; then
            kill -KILL "$pid" 2>/dev/null && hits=$((hits + 1))
        fi
        wait "$pid" 2>/dev/null
        left=$(ls -A target)
        if [ "$left" != file ]; then
            echo "$name: left in the folder: $left"
            failed=1
        elif ! cmp -s target/file "$old" && ! cmp -s target/file "$whole"; then
            echo "$name: the file is neither the old one nor the new one ($(stat -c %s target/file) bytes)"
            failed=1
        fi
    done
    [ $hits -ge $wanted_hits ] || { echo "$name: only $hits of $tries kills landed while writing"; failed=1; }
}

echo old >old.txt
kill_while_writing "Write to File" old.txt whole/written "$cli" run -D out=target/file write.json
"$cli" import small.json -o old.trn
kill_while_writing "save" old.trn whole/saved.trn "$cli" import save.json -o target/file
exit $failed
