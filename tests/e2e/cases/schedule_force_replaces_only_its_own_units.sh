# --force replaces only units that tarn-cli schedule wrote: a hand-made
# unit of the same name is refused with status 65, as remove refuses it,
# with or without --force, and it stays as it was; nothing else is written.
export TARN_SYSTEMD_DIR=$PWD/units XDG_STATE_HOME=$PWD/state
cp "$EXAMPLES/hello.trn" job.trn
mkdir units
printf '[Service]\nExecStart=/bin/true\n' >units/tarn-job.service
cp units/tarn-job.service hand-made
printf '[Timer]\nOnCalendar=daily\n' >units/tarn-other.timer
cp units/tarn-other.timer hand-made.timer
tarn-cli schedule add job.trn --on daily --no-enable --force -- -D a=1
echo "forced $?"
tarn-cli schedule add job.trn --on daily --no-enable
echo "plain $?"
tarn-cli schedule add job.trn --on daily --no-enable --force --name other
echo "timer $?"
cmp hand-made units/tarn-job.service && cmp hand-made.timer units/tarn-other.timer &&
    echo "unchanged"
ls units
# STDOUT: forced 65
# STDOUT: plain 65
# STDOUT: timer 65
# STDOUT: unchanged
# STDOUT: tarn-job.service
# STDOUT: tarn-other.timer
# STDERR: tarn-cli: {{...}}/work/units/tarn-job.service was not written by tarn-cli schedule; it is left as it is
# STDERR: tarn-cli: {{...}}/work/units/tarn-job.service was not written by tarn-cli schedule; it is left as it is
# STDERR: tarn-cli: {{...}}/work/units/tarn-other.timer was not written by tarn-cli schedule; it is left as it is
