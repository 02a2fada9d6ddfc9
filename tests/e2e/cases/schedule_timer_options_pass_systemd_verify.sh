# --random-delay, --timeout and each --property go into the units as given
# and pass systemd's own check; list shows them, and list --json under
# keys of their own. A time span or a property that systemd would not
# take is status 64, and nothing is written.
export TARN_SYSTEMD_DIR=$PWD/units XDG_STATE_HOME=$PWD/state
cp "$EXAMPLES/hello.trn" job.trn
cp job.trn plain.trn
tarn-cli schedule add job.trn --on daily --no-enable --random-delay 30min \
    --timeout '1h 30min' -p Nice=5 --property 'Environment="A=b c"' >/dev/null 2>&1
echo "add $?"
tarn-cli schedule add plain.trn --on weekly --no-enable >/dev/null 2>&1
systemd-analyze verify units/tarn-job.service units/tarn-job.timer && echo verified
grep -h -e RandomizedDelaySec -e TimeoutStartSec -e Nice -e Environment units/tarn-job.*
tarn-cli schedule list | sed "s|$PWD|PWD|"
tarn-cli schedule list --json | jq -c '{name, random_delay, timeout, properties}'
rm -r units
try() {
    local label=$1
    shift
    tarn-cli schedule add job.trn --on daily --no-enable "$@"
    echo "$label $?"
}
try bad_delay --random-delay soon
try negative_timeout --timeout -5s
try empty_timeout --timeout ''
try not_name_value -p Nice
try unknown_key -p Colour=blue
try bad_value -p Nice=abc
try line_break -p $'Nice=5\n[Install]'
try no_command_left -p ExecStart=
[ -e units ] || echo "nothing written"
# STDOUT: add 0
# STDOUT: verified
# STDOUT: TimeoutStartSec=1h 30min
# STDOUT: Nice=5
# STDOUT: Environment="A=b c"
# STDOUT: RandomizedDelaySec=30min
# STDOUT: NAME   CALENDAR  NEXT RUN {{...}} LAST RESULT  RANDOM DELAY  TIMEOUT   PROPERTIES                   SCRIPT
# STDOUT: job    daily     {{...}} never        30min         1h 30min  Nice=5; Environment="A=b c"  PWD/job.trn
# STDOUT: plain  weekly    {{...}} never        -             -         -                            PWD/plain.trn
# STDOUT: {"name":"job","random_delay":"30min","timeout":"1h 30min","properties":["Nice=5","Environment=\"A=b c\""]}
# STDOUT: {"name":"plain","random_delay":null,"timeout":null,"properties":[]}
# STDOUT: bad_delay 64
# STDOUT: negative_timeout 64
# STDOUT: empty_timeout 64
# STDOUT: not_name_value 64
# STDOUT: unknown_key 64
# STDOUT: bad_value 64
# STDOUT: line_break 64
# STDOUT: no_command_left 64
# STDOUT: nothing written
# STDERR: tarn-cli: --random-delay "soon" is not a time span systemd reads (such as 30s, 5min or 1h 30min)
# STDERR: tarn-cli: --timeout "-5s" is not a time span systemd reads (such as 30s, 5min or 1h 30min)
# STDERR: tarn-cli: --timeout "" is not a time span
# STDERR: tarn-cli: the property "Nice" is not NAME=VALUE
# STDERR: tarn-cli: systemd does not take the property "Colour=blue": Unknown key {{...}}Colour{{...}}
# STDERR: tarn-cli: systemd does not take the property "Nice=abc": Failed to parse {{...}}'abc'{{...}}
# STDERR: tarn-cli: the property "Nice=5
# STDERR: [Install]" is not one line of UTF-8 text
# STDERR: tarn-cli: systemd refuses the service with its properties: tarn-job.service: {{...}}ExecStart={{...}}
