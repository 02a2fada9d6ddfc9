# An existing unit is replaced only with --force, and a unit folder that
# cannot be made is status 73; neither leaves a file half written.
export TARN_SYSTEMD_DIR=$PWD/units XDG_STATE_HOME=$PWD/state
cp "$EXAMPLES/hello.trn" job.trn
tarn-cli schedule add job.trn --on daily --no-enable >/dev/null 2>&1
echo "first $?"
cp units/tarn-job.timer before
tarn-cli schedule add job.trn --on weekly --no-enable
echo "again $?"
cmp -s before units/tarn-job.timer && echo "timer unchanged"
tarn-cli schedule add job.trn --on weekly --no-enable --force >/dev/null 2>&1
echo "forced $?"
grep OnCalendar units/tarn-job.timer
ls units
touch file
TARN_SYSTEMD_DIR=$PWD/file/units tarn-cli schedule add job.trn --on daily --no-enable
echo "folder $?"
# STDOUT: first 0
# STDOUT: again 73
# STDOUT: timer unchanged
# STDOUT: forced 0
# STDOUT: OnCalendar=weekly
# STDOUT: tarn-job.service
# STDOUT: tarn-job.timer
# STDOUT: folder 73
# STDERR: tarn-cli: {{...}}/work/units/tarn-job.service exists already (--force replaces it)
# STDERR: tarn-cli: cannot make the unit folder {{...}}/work/file/units: Not a directory
