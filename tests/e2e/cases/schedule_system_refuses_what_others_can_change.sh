# NEEDS: root
# A system unit runs its script as root, so the script and every folder
# above it must be root's and writable by no one else; a sticky folder
# such as /tmp may be writable by all.
export TARN_SYSTEMD_DIR=$PWD/units
chmod 755 "$PWD/.." "$PWD"
mkdir -m 755 safe open sticky
chmod 777 open
chmod 1777 sticky
for folder in safe open sticky; do cp "$EXAMPLES/hello.trn" $folder/job.trn; done
cp safe/job.trn safe/group.trn
chmod 664 safe/group.trn
cp safe/job.trn safe/theirs.trn
chown 65534 safe/theirs.trn
ln -s "$PWD/open/job.trn" safe/link.trn
try() {
    local label=$1
    shift
    tarn-cli schedule add "$@" --system --no-enable >/dev/null
    echo "$label $?"
}
try safe safe/job.trn --on daily --name safe
try open_folder open/job.trn --on daily
try group_writable safe/group.trn --on daily
try other_owner safe/theirs.trn --on daily
try link_into_open_folder safe/link.trn --on daily
try sticky_folder sticky/job.trn --on daily --name sticky
ls units
grep -h -e LogsDirectory -e ExecStart units/tarn-safe.service | sed "s|$PWD|PWD|"
systemd-analyze verify units/tarn-safe.service units/tarn-safe.timer && echo verified
# STDOUT: safe 0
# STDOUT: open_folder 77
# STDOUT: group_writable 77
# STDOUT: other_owner 77
# STDOUT: link_into_open_folder 77
# STDOUT: sticky_folder 0
# STDOUT: tarn-safe.service
# STDOUT: tarn-safe.timer
# STDOUT: tarn-sticky.service
# STDOUT: tarn-sticky.timer
# STDOUT: LogsDirectory=tarn
# STDOUT: ExecStart="/{{...}}/tarn-cli" "run" "--on-question=fail" "--quiet" "--log" "/var/log/tarn/safe.log" "PWD/safe/job.trn"
# STDOUT: verified
# STDERR: tarn-cli: the folder {{...}}/work/open is writable by others; a system unit runs it as root, so only root may be able to change it
# STDERR: tarn-cli: the script {{...}}/work/safe/group.trn is writable by its group; a system unit runs it as root, so only root may be able to change it
# STDERR: tarn-cli: the script {{...}}/work/safe/theirs.trn is owned by another user than root; a system unit runs it as root, so only root may be able to change it
# STDERR: tarn-cli: the folder {{...}}/work/open is writable by others; a system unit runs it as root, so only root may be able to change it
