# A dry run of a script that only reads the registry makes no file or folder
# when the registry does not exist: a missing store reads as empty, and the
# run fails where the real run would, without making the store first. Run
# with TARN_REGISTRY_DIR, then as another user (or this one) with the
# default places under $HOME.
tarn-cli import /dev/stdin -o reads.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mError.SystemError": 1},
 "commands": [
  {"level": 1, "type": "RegLoop", "properties": {"Root": 1, "Key": "", "Variable": "k", "Mode": 0}},
  {"level": 2, "type": "RegAccess", "properties": {"Mode": 1, "Action": 2, "Root": 1, "Item": "[k]", "ValueName": "Seen", "Value": "yes"}},
  {"level": 1, "type": "RegLoop", "properties": {"Root": 2, "Key": "", "Variable": "k", "Mode": 1}},
  {"level": 1, "type": "RegAccess", "properties": {"Mode": 1, "Action": 3, "Root": 2, "Item": "Software\\Tarn", "ValueName": "Path", "ValueVar": "v"}},
  {"level": 1, "type": "RegAccess", "properties": {"Mode": 1, "Action": 3, "Root": 1, "Item": "", "ValueName": "Path", "ValueVar": "v"}},
  {"level": 1, "type": "RegAccess", "properties": {"Mode": 1, "Action": 2, "Root": 1, "Item": "", "ValueName": "Seen", "Value": "[v]"}}
 ]}
JSON
mkdir -p home
chmod 755 .. . && chmod 777 home
before=$(find . | sort)
printf 'continue\ncontinue\n' | TARN_REGISTRY_DIR=$PWD/registry tarn-cli run --dry-run reads.trn
[ "$(find . | sort)" = "$before" ] || echo "the folder changed: $(find . | sort)"

# The user's registry is under $HOME; the script reads only that one.
tarn-cli import /dev/stdin -o user.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mError.SystemError": 2},
 "commands": [
  {"level": 1, "type": "RegLoop", "properties": {"Root": 1, "Key": "", "Variable": "k", "Mode": 1}},
  {"level": 1, "type": "RegAccess", "properties": {"Mode": 1, "Action": 3, "Root": 1, "Item": "", "ValueName": "Path", "ValueVar": "v"}},
  {"level": 1, "type": "RegAccess", "properties": {"Mode": 1, "Action": 2, "Root": 1, "Item": "", "ValueName": "Seen", "Value": "user"}}
 ]}
JSON
as_user() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
    else
        "$@"
    fi
}
before=$(find . | sort)
as_user env -u TARN_REGISTRY_DIR -u XDG_DATA_HOME HOME="$PWD/home" tarn-cli run --dry-run user.trn
[ "$(find . | sort)" = "$before" ] || echo "the home changed: $(find . | sort)"
# STDERR: System Error: Could not open registry key - No such file or directory
# STDERR: Press Terminate to end the script, or press Continue to ignore this message and carry on.
# STDERR: Choice (terminate, continue, details) [terminate]: continue
# STDERR: System Error: Could not get registry value - No such file or directory
# STDERR: Press Terminate to end the script, or press Continue to ignore this message and carry on.
# STDERR: Choice (terminate, continue, details) [terminate]: continue
# STDERR: would: Set registry value HKEY_CURRENT_USER\<<blank>>\Seen to the text <<blank>>
# STDERR: Information: Script completed OK (dry run: nothing was changed)
# STDERR: would: Set registry value HKEY_CURRENT_USER\<<blank>>\Seen to the text user
# STDERR: Information: Script completed OK (dry run: nothing was changed)
