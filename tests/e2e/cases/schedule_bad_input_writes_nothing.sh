# Each bad input to schedule add has its message and exit status, and
# nothing is written.
export TARN_SYSTEMD_DIR=$PWD/units XDG_STATE_HOME=$PWD/state
cp "$EXAMPLES/hello.trn" job.trn
cp job.trn .trn
mkdir folder.trn 'blank '
cp job.trn 'blank /job.trn'
cp job.trn $'caf\xe9.trn'
cp job.trn $'line\nbreak.trn'
cli=$(command -v tarn-cli)
try() {
    local label=$1
    shift
    "$cli" schedule add "$@" --no-enable
    echo "$label $?"
}
try bad_calendar job.trn --on 'every full moon'
try no_calendar job.trn
try missing_script missing.trn --on daily
try folder_as_script folder.trn --on daily
try bad_name job.trn --on daily --name 'a b'
try empty_name .trn --on daily
try name_given_empty job.trn --on daily --name ''
try unknown_option job.trn --on daily --every-day
try not_utf8 $'caf\xe9.trn' --on daily
try line_break $'line\nbreak.trn' --on daily
try trailing_blank 'blank /job.trn' --on daily
PATH=/nonexistent try no_systemd_analyze job.trn --on daily
[ -e units ] || [ -e state ] || echo "nothing written"
# STDOUT: bad_calendar 65
# STDOUT: no_calendar 64
# STDOUT: missing_script 65
# STDOUT: folder_as_script 65
# STDOUT: bad_name 64
# STDOUT: empty_name 64
# STDOUT: name_given_empty 64
# STDOUT: unknown_option 64
# STDOUT: not_utf8 64
# STDOUT: line_break 64
# STDOUT: trailing_blank 64
# STDOUT: no_systemd_analyze 69
# STDOUT: nothing written
# STDERR: tarn-cli: systemd refuses the calendar "every full moon": Failed to parse {{...}} 'every full moon': Invalid argument
# STDERR: tarn-cli: --on is required
# STDERR: tarn-cli: run with --help for more information
# STDERR: tarn-cli: cannot read {{...}}/work/missing.trn: No such file or directory
# STDERR: tarn-cli: {{...}}/work/folder.trn is not a script file
# STDERR: tarn-cli: the schedule name "a b" may hold only letters, digits and ':', '_', '.', '-'
# STDERR: tarn-cli: the schedule name is empty
# STDERR: tarn-cli: the schedule name is empty
# STDERR: tarn-cli: The following argument was not expected: --every-day
# STDERR: tarn-cli: run with --help for more information
# STDERR: tarn-cli: "{{...}}/work/caf{{...}}.trn" is not UTF-8 text, and systemd ignores unit lines that are not
# STDERR: tarn-cli: "{{...}}/work/line
# STDERR: break.trn" holds a control character, which a unit line cannot hold
# STDERR: tarn-cli: the folder "{{...}}/work/blank " ends with a blank, which systemd drops from WorkingDirectory=
# STDERR: tarn-cli: systemd-analyze is not installed, so the calendar cannot be checked (Debian's package systemd has it)
