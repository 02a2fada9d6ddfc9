# NEEDS: root
# A system unit runs as root, so the script, the tarn-cli that wrote it
# (the one it runs) and the registry folder, with every folder above them,
# must be root's and writable by no one else; a sticky folder such as /tmp
# may be writable by all above them.
export TARN_SYSTEMD_DIR=$PWD/units
unset TARN_REGISTRY_DIR
. "$HELPERS"
root_owned_cli
mkdir -m 755 safe open sticky theirs registry
chmod 777 open
chmod 1777 sticky
chown 65534 theirs
cp bin/tarn-cli theirs/tarn-cli
for folder in safe open sticky; do cp "$EXAMPLES/hello.trn" $folder/job.trn; done
cp safe/job.trn safe/group.trn
chmod 664 safe/group.trn
cp safe/job.trn safe/theirs.trn
chown 65534 safe/theirs.trn
ln -s "$PWD/open/job.trn" safe/link.trn
try() {
    local label=$1
    shift
    bin/tarn-cli schedule add "$@" --system --no-enable >/dev/null
    echo "$label $?"
}
try safe safe/job.trn --on daily --name safe
try open_folder open/job.trn --on daily
try group_writable safe/group.trn --on daily
try other_owner safe/theirs.trn --on daily
try link_into_open_folder safe/link.trn --on daily
try sticky_folder sticky/job.trn --on daily --name sticky
theirs/tarn-cli schedule add safe/job.trn --on daily --name copy --system --no-enable >/dev/null
echo "their_copy_of_tarn_cli $?"
TARN_REGISTRY_DIR=open try open_registry safe/job.trn --on daily --name open_registry
TARN_REGISTRY_DIR=sticky/registry try registry_made_in_a_sticky_folder safe/job.trn --on daily
TARN_REGISTRY_DIR=registry try root_registry safe/job.trn --on daily --name root_registry
ls units
grep -h -e LogsDirectory -e ExecStart units/tarn-safe.service | sed "s|$PWD|PWD|g"
grep -h -e Environment units/tarn-root_registry.service | sed "s|$PWD|PWD|g"
systemd-analyze verify units/tarn-safe.service units/tarn-safe.timer && echo verified
# STDOUT: safe 0
# STDOUT: open_folder 77
# STDOUT: group_writable 77
# STDOUT: other_owner 77
# STDOUT: link_into_open_folder 77
# STDOUT: sticky_folder 0
# STDOUT: their_copy_of_tarn_cli 77
# STDOUT: open_registry 77
# STDOUT: registry_made_in_a_sticky_folder 77
# STDOUT: root_registry 0
# STDOUT: tarn-root_registry.service
# STDOUT: tarn-root_registry.timer
# STDOUT: tarn-safe.service
# STDOUT: tarn-safe.timer
# STDOUT: tarn-sticky.service
# STDOUT: tarn-sticky.timer
# STDOUT: LogsDirectory=tarn
# STDOUT: ExecStart="PWD/bin/tarn-cli" "run" "--on-question=fail" "--quiet" "--log" "/var/log/tarn/safe.log" "--strict-modes" "PWD/safe/job.trn"
# STDOUT: Environment="TARN_REGISTRY_DIR=PWD/registry"
# STDOUT: verified
# STDERR: tarn-cli: the folder {{...}}/work/open is writable by others; a system unit runs as root, so only root may be able to change it
# STDERR: tarn-cli: the script {{...}}/work/safe/group.trn is writable by its group; a system unit runs as root, so only root may be able to change it
# STDERR: tarn-cli: the script {{...}}/work/safe/theirs.trn is owned by another user than root; a system unit runs as root, so only root may be able to change it
# STDERR: tarn-cli: the folder {{...}}/work/open is writable by others; a system unit runs as root, so only root may be able to change it
# STDERR: tarn-cli: the folder {{...}}/work/theirs is owned by another user than root; a system unit runs as root, so only root may be able to change it
# STDERR: tarn-cli: the registry folder {{...}}/work/open is writable by others; a system unit runs as root, so only root may be able to change it
# STDERR: tarn-cli: the folder {{...}}/work/sticky is writable by others, where the registry folder {{...}}/work/sticky/registry would be made; a system unit runs as root, so only root may be able to change it
