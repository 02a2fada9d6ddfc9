#!/usr/bin/env bash
# Runs the role on an inventory of 20 hosts that are all this machine
# (ansible_connection=local), each with folders of its own, ten at a time:
# run_fleet_test.sh TARN_CLI. h07's script fails. A check on the fresh
# hosts would change each and changes nothing; the first run changes every
# host but h07, which alone fails; a second run and a check then change
# nothing. Then the same for a schedule on every host, and its removal.
set -euo pipefail
cli=$1
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cli" import "$here/scripts/ensure.json" -o "$work/ensure.trn"
{
    echo "[fleet]"
    for i in $(seq -w 1 20); do
        echo "h$i host_dir=$work/hosts/h$i"
    done
    echo "[fleet:vars]"
    echo "ansible_connection=local"
} >"$work/inventory"
sed -i "s|^h07 host_dir=\(.*\)$|h07 host_dir=\1 fail=yes|" "$work/inventory"

playbook() {
    ANSIBLE_ROLES_PATH="$here/../../contrib/ansible/roles" ANSIBLE_NOCOLOR=1 \
        ANSIBLE_LOCALHOST_WARNING=false ansible-playbook -i "$work/inventory" -f 10 \
        "$here/fleet_test.yml" -e "cli=$cli" -e "scripts=$work" "$@" >"$work/output" || true
}
failures=0
# expect WHAT HOST CHANGED FAILED: the play's recap line of HOST.
expect() {
    local line
    line=$(grep -E "^$2 +:" "$work/output" || true)
    if [[ ! $line =~ changed=$3\ .*failed=$4\  ]]; then
        echo "$1: $2 should have changed=$3 failed=$4: ${line:-no recap line}" >&2
        failures=$((failures + 1))
    fi
}
# expect_all WHAT CHANGED [H07_CHANGED H07_FAILED]: every host's recap; h07
# fails by default.
expect_all() {
    local i
    for i in $(seq -w 1 20); do
        if [ "$i" = 07 ]; then
            expect "$1" h07 "${3:-[0-9]+}" "${4:-1}"
        else
            expect "$1" "h$i" "$2" 0
        fi
    done
}
# timers_say TEXT: every host's timer holds TEXT.
timers_say() {
    local i
    for i in $(seq -w 1 20); do
        grep -q "$1" "$work/hosts/h$i/units/tarn-ensure.timer" 2>/dev/null ||
            { echo "h$i's timer does not say $1" >&2; failures=$((failures + 1)); }
    done
}
playbook --check --diff
expect_all "first check" "[1-9][0-9]*"
grep -q "^+would: Write 12 bytes to file $work/hosts/h01/marker.txt$" "$work/output" ||
    { echo "the check's diff shows no would-line for h01" >&2; failures=$((failures + 1)); }
if [ -n "$(find "$work/hosts" -mindepth 1 2>/dev/null)" ]; then
    echo "the check made files on the hosts: $(find "$work/hosts" -mindepth 1 | head -5)" >&2
    failures=$((failures + 1))
fi

playbook
expect_all "first run" "[1-9][0-9]*"
for i in $(seq -w 1 20); do
    [ "$i" = 07 ] && continue
    [ "$(cat "$work/hosts/h$i/marker.txt" 2>/dev/null)" = "made for h$i" ] ||
        { echo "h$i has no marker" >&2; failures=$((failures + 1)); }
done
for i in 01 20; do
    TARN_REGISTRY_DIR=$work/hosts/h$i/registry "$cli" registry export 'HKEY_CURRENT_USER\Software\Tarn' |
        grep -q "^\"Host\"=\"h$i\"" || { echo "h$i has no registry value" >&2; failures=$((failures + 1)); }
done
[ ! -e "$work/hosts/h07/marker.txt" ] || { echo "the failing h07 made its marker" >&2; failures=$((failures + 1)); }

playbook
expect_all "second run" 0 0
cp -r "$work/hosts" "$work/before-check"
playbook --check
expect_all "check after the runs" 0 0
diff -r "$work/before-check" "$work/hosts" >&2 || { echo "the check changed a host" >&2; failures=$((failures + 1)); }

playbook -e mode=schedule
expect_all "schedule" "[1-9][0-9]*" "[1-9][0-9]*" 0
timers_say "OnCalendar=daily"
playbook -e mode=schedule -e calendar=weekly --check
expect_all "check of a new calendar" "[1-9][0-9]*" "[1-9][0-9]*" 0
timers_say "OnCalendar=daily"
playbook -e mode=schedule --check
expect_all "check of the same calendar" 0 0 0
playbook -e mode=schedule -e state=absent --check
expect_all "check of the removal" "[1-9][0-9]*" "[1-9][0-9]*" 0
timers_say "OnCalendar=daily"
playbook -e mode=schedule -e state=absent
expect_all "removal" "[1-9][0-9]*" "[1-9][0-9]*" 0
if [ -n "$(find "$work/hosts" -name 'tarn-ensure.*')" ]; then
    echo "the removal left units: $(find "$work/hosts" -name 'tarn-ensure.*' | head -3)" >&2
    failures=$((failures + 1))
fi
playbook -e mode=schedule -e state=absent
expect_all "second removal" 0 0 0

if [ "$failures" -ne 0 ]; then
    cat "$work/output"
    exit 1
fi
