# Without root: --system is refused with 77 before anything else, a script
# the user cannot read is 65, and user units work as for anyone.
shared=$(mktemp -d)
trap 'rm -rf "$shared"' EXIT
chmod 755 "$shared"
cp "$EXAMPLES/hello.trn" "$shared/job.trn"
chmod 644 "$shared/job.trn"
cp "$EXAMPLES/hello.trn" "$shared/secret.trn"
chmod 000 "$shared/secret.trn"
mkdir -m 777 "$shared/home"
cli=$(command -v tarn-cli)
as_user() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
    else
        "$@"
    fi
}
export HOME=$shared/home XDG_CONFIG_HOME=$shared/home/config XDG_STATE_HOME=$shared/home/state
# No user bus: nothing here may reach a real service manager.
unset TARN_SYSTEMD_DIR TARN_REGISTRY_DIR XDG_RUNTIME_DIR
cd "$shared" || exit 1
as_user "$cli" schedule add job.trn --on daily --system --no-enable
echo "system add $?"
as_user "$cli" schedule remove job --system
echo "system remove $?"
[ -e /etc/systemd/system/tarn-job.service ] || echo "no system unit"
as_user "$cli" schedule add secret.trn --on daily --no-enable 2>/dev/null
echo "unreadable $?"
as_user "$cli" schedule add job.trn --on daily --no-enable >/dev/null 2>&1
echo "user add $?"
ls home/config/systemd/user
as_user "$cli" schedule remove job >/dev/null 2>&1
echo "user remove $?"
ls home/config/systemd/user
# STDOUT: system add 77
# STDOUT: system remove 77
# STDOUT: no system unit
# STDOUT: unreadable 65
# STDOUT: user add 0
# STDOUT: tarn-job.service
# STDOUT: tarn-job.timer
# STDOUT: user remove 0
# STDERR: tarn-cli: --system needs root: a system unit runs its script as root
# STDERR: tarn-cli: --system needs root: system units belong to root
