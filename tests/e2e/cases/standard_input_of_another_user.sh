# NEEDS: root
# "-" reads descriptor 0 itself: a pipe that root made cannot be opened
# again by path (/dev/stdin) by another user, yet every subcommand that
# takes "-" reads it under that user.
shared=$(mktemp -d)
trap 'rm -rf "$shared"' EXIT
chmod 777 "$shared"
cli=$(command -v tarn-cli)
as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
cd "$shared" || exit 1
export HOME=$shared TARN_REGISTRY_DIR=$shared/registry
cat >write.json <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mShowOkAtEnd": 0},
 "commands": [
  {"level": 1, "type": "Write", "properties": {"File": "written.txt", "Message": "ran as [:env:USER]", "Newline": 0}}
 ]}
JSON
cat write.json | as_user "$cli" show -
echo "show $?"
cat write.json | as_user "$cli" check -
echo "check $?"
cat write.json | as_user "$cli" export - | grep -c '"type": "Write"'
echo "export $?"
cat write.json | as_user "$cli" import - -o imported.trn
echo "import $?"
stat -c '%U %n' imported.trn
cat imported.trn | USER=nobody as_user "$cli" run -
echo "run $?"
stat -c '%U %n' written.txt
cat written.txt; echo
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tarn]\r\n"From"="a pipe"\r\n' |
    as_user "$cli" registry import -
echo "registry import $?"
as_user "$cli" registry export 'HKEY_CURRENT_USER\Software\Tarn' | tr -d '\r' | grep From
# STDOUT: Script
# STDOUT:   Write to file written.txt
# STDOUT: show 0
# STDOUT: check 0
# STDOUT: 1
# STDOUT: export 0
# STDOUT: import 0
# STDOUT: nobody imported.trn
# STDOUT: run 0
# STDOUT: nobody written.txt
# STDOUT: ran as nobody
# STDOUT: registry import 0
# STDOUT: "From"="a pipe"
