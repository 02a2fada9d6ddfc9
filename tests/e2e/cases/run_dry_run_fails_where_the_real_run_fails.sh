# A dry run refuses what the real run refuses, with the same message, the
# same status and the same error event in the log, and changes nothing;
# where the real run acts, the dry run says what it would do. Each command
# runs in a fresh folder and registry, first dry, then for real.
cases=(
    'folder not empty|"type": "File", "properties": {"Mode": 1, "Action": 3, "Source": "full"}'
    'folder as a file|"type": "File", "properties": {"Mode": 0, "Action": 3, "Source": "full"}'
    'folder into itself|"type": "File", "properties": {"Mode": 1, "Action": 0, "Source": "full", "Dest": "full/inner"}'
    'key with subkeys|"type": "RegAccess", "properties": {"Mode": 0, "Action": 1, "Root": 1, "Item": "Software\\Tarn"}'
    'root key|"type": "RegAccess", "properties": {"Mode": 0, "Action": 1, "Root": 1, "Item": ""}'
    'empty folder|"type": "File", "properties": {"Mode": 1, "Action": 3, "Source": "empty"}'
    'a file|"type": "File", "properties": {"Mode": 0, "Action": 3, "Source": "a.txt"}'
    'copy elsewhere|"type": "File", "properties": {"Mode": 1, "Action": 0, "Source": "full", "Dest": "copy"}'
    'key without subkeys|"type": "RegAccess", "properties": {"Mode": 0, "Action": 1, "Root": 1, "Item": "Software\\Tarn\\Sub"}'
)
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tarn\\Sub]\r\n' >seed.reg

# The error events without their time and run, which differ between runs.
errors() { sed -n 's/^{"event":"error".*\("class":.*\)$/\1/p' "$1"; }
# The folder's tree, the registry's contents aside.
tree() { find . -path ./registry -prune -o -print | sort; }

for row in "${cases[@]}"; do
    name=${row%%|*}
    mkdir "$name" && cd "$name" || exit
    export TARN_REGISTRY_DIR=$PWD/registry
    tarn-cli registry import ../seed.reg
    mkdir -p full/inner empty && printf 'a\n' >a.txt
    tarn-cli import /dev/stdin -o ../"$name.trn" <<JSON
{"format": "tarn-script", "version": 5, "settings": {"mProgress.Progress": 0},
 "commands": [{"level": 1, ${row#*|}}]}
JSON
    before=$(tree)
    registry=$(tarn-cli registry export)

    tarn-cli run --dry-run --log ../dry.log ../"$name.trn" 2>../dry.err
    dry=$?
    [ "$(tree)" = "$before" ] || echo "$name: the dry run changed the folder"
    [ "$(tarn-cli registry export)" = "$registry" ] || echo "$name: the dry run changed the registry"
    tarn-cli run --log ../real.log ../"$name.trn" 2>../real.err
    real=$?
    cd .. || exit

    printf '%s: %s, status %s\n' "$name" "$(head -n 1 dry.err)" "$dry"
    [ "$dry" = "$real" ] || echo "$name: the real run's status is $real"
    sed -e '/^would: /d' -e 's/ (dry run: nothing was changed)$//' dry.err | cmp -s - real.err ||
        { echo "$name: the real run says"; cat real.err; }
    [ "$(errors dry.log)" = "$(errors real.log)" ] || echo "$name: the logs' errors differ"
    rm dry.log real.log
done
# STDOUT: folder not empty: System Error: Failed to delete folder full - Directory not empty, status 4
# STDOUT: folder as a file: System Error: Failed to delete file full - Is a directory, status 4
# STDOUT: folder into itself: System Error: Failed to copy folder full - Invalid argument, status 4
# STDOUT: key with subkeys: System Error: Could not delete registry key - Directory not empty, status 4
# STDOUT: root key: System Error: Could not delete registry key - Operation not permitted, status 4
# STDOUT: empty folder: would: Delete folder empty, status 0
# STDOUT: a file: would: Delete file a.txt, status 0
# STDOUT: copy elsewhere: would: Copy folder full to copy, status 0
# STDOUT: key without subkeys: would: Delete registry key HKEY_CURRENT_USER\Software\Tarn\Sub, status 0
