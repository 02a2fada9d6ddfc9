# NEEDS: root
# A dry run asks the user's rights as the real run meets them: as nobody,
# what lies in root's folder cannot be deleted, written or made, dry or
# real, with the same message and status; nothing is changed.
shared=$(mktemp -d /tmp/tarn-dry-rights.XXXXXX)
trap 'rm -rf "$shared"' EXIT
chmod 755 "$shared"
mkdir "$shared/locked" && printf 'a\n' >"$shared/locked/a.txt"
cases=(
    'delete a file|"type": "File", "properties": {"Mode": 0, "Action": 3, "Source": "locked/a.txt"}'
    'delete a folder|"type": "File", "properties": {"Mode": 1, "Action": 3, "Source": "locked"}'
    'write a new file|"type": "Write", "properties": {"File": "locked/new.txt", "Message": "x"}'
    'write a file|"type": "Write", "properties": {"File": "locked/a.txt", "Message": "x", "Append": 1}'
    'create a folder|"type": "File", "properties": {"Mode": 1, "Action": 7, "Source": "locked/made"}'
)
as_nobody() { (cd "$shared" && setpriv --reuid=65534 --regid=65534 --clear-groups "$@"); }

for row in "${cases[@]}"; do
    name=${row%%|*}
    tarn-cli import /dev/stdin -o "$shared/s.trn" <<JSON
{"format": "tarn-script", "version": 5, "settings": {"mProgress.Progress": 0},
 "commands": [{"level": 1, ${row#*|}}]}
JSON
    before=$(find "$shared" -exec stat -c '%n %s %Y' {} + | sort)
    as_nobody tarn-cli run --dry-run s.trn 2>dry.err
    dry=$?
    as_nobody tarn-cli run s.trn 2>real.err
    real=$?
    [ "$(find "$shared" -exec stat -c '%n %s %Y' {} + | sort)" = "$before" ] ||
        echo "$name: a run changed the folder"

    printf '%s: %s, status %s\n' "$name" "$(head -n 1 dry.err)" "$dry"
    [ "$dry" = "$real" ] || echo "$name: the real run's status is $real"
    sed 's/ (dry run: nothing was changed)$//' dry.err | cmp -s - real.err ||
        { echo "$name: the real run says"; cat real.err; }
done
# STDOUT: delete a file: System Error: Failed to delete file locked/a.txt - Permission denied, status 4
# STDOUT: delete a folder: System Error: Failed to delete folder locked - Permission denied, status 4
# STDOUT: write a new file: System Error: Cannot open file locked/new.txt - Permission denied, status 4
# STDOUT: write a file: System Error: Cannot open file locked/a.txt - Permission denied, status 4
# STDOUT: create a folder: System Error: Failed to create folder locked/made - Permission denied, status 4
