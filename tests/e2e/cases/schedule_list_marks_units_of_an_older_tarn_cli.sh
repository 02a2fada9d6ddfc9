# NEEDS: root
# A system unit written before system units ran with --strict-modes runs
# its script unchecked: list says so and how to renew it; --force renews it.
export TARN_SYSTEMD_DIR=$PWD/units
unset TARN_REGISTRY_DIR
. "$HELPERS"
root_owned_cli
cp "$EXAMPLES/hello.trn" job.trn
for name in old new; do
    bin/tarn-cli schedule add job.trn --on daily --name $name --system --no-enable >/dev/null
done
sed -i 's/ "--strict-modes"//' units/tarn-old.service
bin/tarn-cli schedule list --system | cut -d' ' -f1
bin/tarn-cli schedule add job.trn --on daily --name old --system --no-enable --force >/dev/null
bin/tarn-cli schedule list --system >/dev/null && echo "renewed"
# STDOUT: NAME
# STDOUT: new
# STDOUT: old
# STDOUT: renewed
# STDERR: tarn-cli: old: written by an older tarn-cli: renew it with schedule add --force
