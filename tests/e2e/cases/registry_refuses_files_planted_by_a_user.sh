# NEEDS: root
# A registry folder that another user may write: the user plants a link
# where machine.db belongs (to a would-be cron entry) and a FIFO where
# user.db's lock file belongs. Root's run refuses both with the system's
# error and makes nothing outside the folder.
chmod 755 .. .
mkdir registry outside && chown 65534:65534 registry
as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
as_user ln -s "$PWD/outside/cron-entry" registry/machine.db
as_user mkfifo registry/user.db-lock
tarn-cli import /dev/stdin -o root.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mError.SystemError": 1},
 "commands": [
  {"level": 1, "type": "RegAccess", "properties": {"Mode": 0, "Action": 0, "Root": 2, "Item": "* * * * * root id >/tmp/owned"}},
  {"level": 1, "type": "RegAccess", "properties": {"Mode": 0, "Action": 0, "Root": 1, "Item": "Software"}}
 ]}
JSON
printf 'continue\ncontinue\n' | TARN_REGISTRY_DIR=$PWD/registry tarn-cli run root.trn
[ -z "$(ls outside)" ] || echo "a file was made outside: $(ls outside)"
ls registry
# STDOUT: machine.db
# STDOUT: user.db-lock
# STDERR: System Error: Could not create registry key - Too many levels of symbolic links
# STDERR: Press Terminate to end the script, or press Continue to ignore this message and carry on.
# STDERR: Choice (terminate, continue, details) [terminate]: continue
# STDERR: System Error: Could not create registry key - Operation not supported
# STDERR: Press Terminate to end the script, or press Continue to ignore this message and carry on.
# STDERR: Choice (terminate, continue, details) [terminate]: continue
# STDERR: Information: Script completed OK
