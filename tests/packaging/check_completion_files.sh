#!/usr/bin/env bash
# The completion offers the files each place takes: scripts (.trn or their
# JSON form) for run, JSON for import, .reg text for registry import, and
# folders everywhere; the calendars of --on, a scheduled run's options after
# "--", and the schedules' names for schedule remove.
# Usage: check_completion_files.sh COMPLETION
set -euo pipefail
completion=$(realpath "$1")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
mkdir sub
touch backup.trn backup.json notes.txt keys.reg "with blank.trn"

offered() {
    bash -c 'source "$1" && shift &&
             COMP_WORDS=(tarn-cli "$@") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) &&
             _tarn_cli; printf "%s\n" "${COMPREPLY[@]}" | sort | paste -sd "|"' \
        _ "$completion" "$@"
}

failures=0
expect() {
    local want=$1
    shift
    local got
    got=$(offered "$@")
    if [ "$got" != "$want" ]; then
        echo "tarn-cli $*: offered '$got', expected '$want'" >&2
        failures=$((failures + 1))
    fi
}

expect "backup.json|backup.trn|sub|with blank.trn" run ""
expect "backup.json|backup.trn|sub|with blank.trn" debug --verbose ""
expect "backup.json|backup.trn" show b
expect "backup.json|sub" import ""
expect "backup.trn|sub|with blank.trn" import backup.json -o ""
expect "keys.reg|sub" registry import ""
expect "keys.reg|sub" registry import --strict ""
expect "--strict" registry import --s
expect "" registry export ""
expect "with blank.trn" run --log w
expect "notes.txt" run --define-file n
expect "" schedule add job.trn --on daily --timeout ""
expect "" schedule add job.trn --on daily -p ""
expect "fail|first|no" run --on-question ""
expect "fail|first" run --on-question = f
expect "daily|hourly|monthly|weekly" schedule add job.trn --on ""
expect "--dry-run" schedule add job.trn --on daily -- --dr
expect "backup.json|backup.trn|sub|with blank.trn" schedule add --on daily ""

# The names of the schedules, of the user's or (with --system) the machine's.
export XDG_CONFIG_HOME=$folder/config
mkdir -p config/systemd/user
touch config/systemd/user/tarn-nightly.timer config/systemd/user/tarn-nightly.service \
    config/systemd/user/tarn-weekly.timer config/systemd/user/other.timer
expect "nightly|weekly" schedule remove ""
expect "weekly" schedule remove w
[ "$failures" -eq 0 ]
