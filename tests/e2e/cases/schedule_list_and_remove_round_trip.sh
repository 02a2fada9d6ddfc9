# list shows what add wrote, with the last result from the log's last end
# event; remove takes both units and the timer's enable link away, and
# leaves units that tarn-cli did not write alone.
export TARN_SYSTEMD_DIR=$PWD/units XDG_STATE_HOME=$PWD/state
cp "$EXAMPLES/hello.trn" beta.trn
cp "$EXAMPLES/hello.trn" alpha.trn
tarn-cli schedule add beta.trn --on weekly --no-enable >/dev/null 2>&1
tarn-cli schedule add alpha.trn --on hourly --no-enable --name a1 >/dev/null 2>&1
printf '%s\n' '{"event":"start","time":"2026-01-01T02:00:00.000+00:00"}' \
    '{"event":"end","time":"2026-01-01T02:00:01.500+00:00","status":3,"status_name":"exit"}' \
    >state/tarn/a1.log
printf '[Service]\nExecStart=/bin/true\n' >units/tarn-other.service
printf '[Timer]\nOnCalendar=daily\n' >units/tarn-other.timer
mkdir units/timers.target.wants
ln -s ../tarn-beta.timer units/timers.target.wants/tarn-beta.timer
tarn-cli schedule list | sed "s|$PWD|PWD|"
tarn-cli schedule remove beta | sed "s|$PWD|PWD|"
echo "remove $?"
tarn-cli schedule remove beta
echo "again $?"
tarn-cli schedule remove other
echo "other $?"
tarn-cli schedule remove 'a b'
echo "bad name $?"
tarn-cli schedule remove a1 >/dev/null 2>&1
tarn-cli schedule list
echo "list $?"
ls units units/timers.target.wants
# STDOUT: NAME  CALENDAR  NEXT RUN {{...}} LAST RESULT {{...}} SCRIPT
# STDOUT: a1    hourly    {{...}} exit (status 3) at 2026-01-01T02:00:01.500+00:00  PWD/alpha.trn
# STDOUT: beta  weekly    {{...}} never {{...}} PWD/beta.trn
# STDOUT: Removed PWD/units/tarn-beta.timer
# STDOUT: Removed PWD/units/tarn-beta.service
# STDOUT: remove 0
# STDOUT: again 65
# STDOUT: other 65
# STDOUT: bad name 64
# STDOUT: list 0
# STDOUT: units:
# STDOUT: tarn-other.service
# STDOUT: tarn-other.timer
# STDOUT: timers.target.wants
# STDOUT:
# STDOUT: units/timers.target.wants:
# STDERR: tarn-cli: not reloaded: TARN_SYSTEMD_DIR is set, and systemd does not read units from there; where the timer was started, run: systemctl --user daemon-reload
# STDERR: tarn-cli: there is no schedule beta in {{...}}/work/units
# STDERR: tarn-cli: {{...}}/work/units/tarn-other.service was not written by tarn-cli schedule; it is left as it is
# STDERR: tarn-cli: the schedule name "a b" may hold only letters, digits and ':', '_', '.', '-'
# STDERR: tarn-cli: no schedules in {{...}}/work/units
