# schedule add killed with -9 while it writes its units (stopped just
# before a write of a unit's text, so that the kill lands there) leaves
# nothing beside the units: the new files have no name until they are
# complete. A later add writes both units.
export TARN_SYSTEMD_DIR=$PWD/units XDG_STATE_HOME=$PWD/state
unset TARN_REGISTRY_DIR
. "$HELPERS"
cp "$EXAMPLES/hello.trn" job.trn
mkdir units
for write in 1 2; do
    kill_at_write $write "$PWD/units/*" tarn-cli schedule add job.trn --on daily --no-enable \
        >/dev/null
    echo "write $write: $(ls -A units | wc -l) files"
done
tarn-cli schedule add job.trn --on daily --no-enable >/dev/null 2>&1
ls -A units
# STDOUT: write 1: 0 files
# STDOUT: write 2: 0 files
# STDOUT: tarn-job.service
# STDOUT: tarn-job.timer
