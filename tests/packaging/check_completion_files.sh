#!/usr/bin/env bash
# The completion offers the files each place takes: scripts (.trn or their
# JSON form) for run, JSON for import, .reg text for registry import, and
# folders everywhere; the calendars of --on, a scheduled run's options after
# "--", and the schedules' names for schedule remove.
# Each subcommand's first argument is checked by the name its --help gives
# it, so a new subcommand is checked without a line of its own here.
# Usage: check_completion_files.sh TARN_CLI COMPLETION
set -euo pipefail
cli=$(realpath "$1")
completion=$(realpath "$2")
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
folder=$top/files
mkdir -p "$folder/sub"
cd "$folder"
touch backup.trn backup.json notes.txt keys.reg "with blank.trn"

# The names of the schedules, of the user's or (with --system) the machine's.
export XDG_CONFIG_HOME=$top/config
units=$XDG_CONFIG_HOME/systemd/user
mkdir -p "$units"
touch "$units/tarn-nightly.timer" "$units/tarn-nightly.service" "$units/tarn-weekly.timer" \
    "$units/other.timer"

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

# What is offered for a first argument of each name that --help gives.
declare -A offered_for=(
    [SCRIPT]="backup.json|backup.trn|sub|with blank.trn"
    [JSON]="backup.json|sub"
    [FILE]="keys.reg|sub"
    [KEY]=""
    [NAME]="nightly|weekly"
)

# The first words of the entries of one section of a --help text.
entries() {
    awk -v section="$1:" '/^[^ ]/ { inside = ($0 == section); next }
                          inside && /^  [^ ]/ { print $1 }'
}

# Every subcommand without subcommands of its own, its first argument.
check_arguments() {
    local help subcommands subcommand argument
    help=$("$cli" "$@" --help)
    subcommands=$(entries Subcommands <<<"$help")
    if [ -n "$subcommands" ]; then
        for subcommand in $subcommands; do check_arguments "$@" "$subcommand"; done
        return
    fi
    argument=$(entries Positionals <<<"$help" | head -n 1)
    [ -n "$argument" ] || return 0
    if [ -z "${offered_for[$argument]+known}" ]; then
        echo "tarn-cli $*: no case for its argument $argument" >&2
        failures=$((failures + 1))
        return
    fi
    expect "${offered_for[$argument]}" "$@" ""
    arguments_checked=$((arguments_checked + 1))
}
arguments_checked=0
check_arguments
if [ "$arguments_checked" -eq 0 ]; then
    echo "no subcommand's argument found in --help: is its format still understood?" >&2
    failures=$((failures + 1))
fi

expect "backup.json|backup.trn|sub|with blank.trn" debug --verbose ""
expect "backup.json|backup.trn" show b
expect "backup.trn|sub|with blank.trn" import backup.json -o ""
expect "keys.reg|sub" registry import --strict ""
expect "--strict" registry import --s
expect "with blank.trn" run --log w
expect "notes.txt" run --define-file n
expect "" schedule add job.trn --on daily --timeout ""
expect "" schedule add job.trn --on daily -p ""
expect "fail|first|no" run --on-question ""
expect "fail|first" run --on-question = f
expect "daily|hourly|monthly|weekly" schedule add job.trn --on ""
expect "--dry-run" schedule add job.trn --on daily -- --dr
expect "backup.json|backup.trn|sub|with blank.trn" schedule add --on daily ""
expect "weekly" schedule remove w
[ "$failures" -eq 0 ]
