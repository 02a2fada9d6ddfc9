# A dry run reads an existing registry as the real run would and makes
# nothing next to it: with the log and its index that the store keeps, with
# no log at all (as a store of an older Tarn left it), and with commits
# that are only in the log because their writer was killed.
export TARN_REGISTRY_DIR=$PWD/registry
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Tarn]\n"Name"="kept"\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarn\\Sub]\n' >seed.reg
tarn-cli registry import seed.reg
tarn-cli import /dev/stdin -o reads.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0},
 "commands": [
  {"level": 1, "type": "RegAccess", "properties": {"Mode": 1, "Action": 3, "Root": 1, "Item": "Software\\Tarn", "ValueName": "Name", "ValueVar": "v"}},
  {"level": 1, "type": "RegAccess", "properties": {"Mode": 1, "Action": 2, "Root": 1, "Item": "Software\\Tarn", "ValueName": "Copy", "Value": "[v]"}},
  {"level": 1, "type": "RegLoop", "properties": {"Root": 2, "Key": "Software\\Tarn", "Variable": "k", "Mode": 0}},
  {"level": 2, "type": "RegAccess", "properties": {"Mode": 1, "Action": 2, "Root": 2, "Item": "Software\\Tarn", "ValueName": "Seen", "Value": "[k]"}}
 ]}
JSON
# Every file of the store with its size and the time its content changed.
listing() { find registry -printf '%p %s %T@\n' | sort; }
dry_run() {
    local before
    before=$(listing)
    tarn-cli run --dry-run reads.trn
    [ "$(listing)" = "$before" ] || printf 'the store changed:\n%s\n' "$(listing)"
}

echo "kept log" >&2
dry_run

echo "no log" >&2
rm registry/*-wal registry/*-shm registry/*-lock
dry_run

echo "killed writer" >&2
tarn-cli import /dev/stdin -o writer.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mShowOkAtEnd": 0},
 "commands": [
  {"level": 1, "type": "RegAccess", "properties": {"Mode": 1, "Action": 2, "Root": 1, "Item": "Software\\Tarn", "ValueName": "Name", "Value": "latest"}},
  {"level": 1, "type": "Alert", "properties": {"Message": "waiting"}}
 ]}
JSON
mkfifo answers
exec 3<>answers
# The shell's note of the killed job goes to the block's stderr.
{
    tarn-cli run writer.trn <answers &
    writer=$!
    for _ in $(seq 100); do
        tarn-cli registry export 'HKEY_CURRENT_USER\Software\Tarn' | grep -q latest && break
        sleep 0.1
    done
    kill -9 $writer
    wait $writer
} 2>/dev/null
exec 3>&-
[ -s registry/user.db-wal ] || echo "the commit is not in the log"
dry_run
# STDERR: kept log
# STDERR: would: Set registry value HKEY_CURRENT_USER\Software\Tarn\Copy to the text kept
# STDERR: would: Set registry value HKEY_LOCAL_MACHINE\Software\Tarn\Seen to the text \Sub
# STDERR: Information: Script completed OK (dry run: nothing was changed)
# STDERR: no log
# STDERR: would: Set registry value HKEY_CURRENT_USER\Software\Tarn\Copy to the text kept
# STDERR: would: Set registry value HKEY_LOCAL_MACHINE\Software\Tarn\Seen to the text \Sub
# STDERR: Information: Script completed OK (dry run: nothing was changed)
# STDERR: killed writer
# STDERR: would: Set registry value HKEY_CURRENT_USER\Software\Tarn\Copy to the text latest
# STDERR: would: Set registry value HKEY_LOCAL_MACHINE\Software\Tarn\Seen to the text \Sub
# STDERR: Information: Script completed OK (dry run: nothing was changed)
