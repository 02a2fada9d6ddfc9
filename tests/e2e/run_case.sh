#!/usr/bin/env bash
# Runs one golden case for tarn-cli: run_case.sh TARN_CLI CASE EXAMPLES_DIR.
#
# The case is a bash script run in an empty temporary folder, with tarn-cli
# on the PATH, $EXAMPLES naming the examples folder and $HELPERS the file
# of shared setup (helpers.sh). Its "# STDOUT:",
# "# STDERR:" and "# STATUS:" lines say what it must print and how it must
# end: no STDOUT or STDERR lines means nothing may be printed there, no
# STATUS line means 0. In an expected line "{{...}}" matches any text.
# A case with a "# NEEDS: root" line is skipped (exit 77) unless run as root.
set -uo pipefail

cli=$1
case_file=$2
export EXAMPLES=$3
HELPERS="$(cd "$(dirname "$0")" && pwd)/helpers.sh"
export HELPERS
export PATH="$(cd "$(dirname "$cli")" && pwd):$PATH"

expected_lines() {
    sed -n "s/^# $1: \{0,1\}//p" "$case_file"
}

# An expected line as a bash pattern: "{{...}}" is "*", all else literal.
as_pattern() {
    local escaped
    escaped=$(printf '%s' "$1" | sed 's/[][\\*?]/\\&/g')
    printf '%s' "${escaped//'{{...}}'/*}"
}

# Compares a stream with its expected lines; prints both when they differ.
check_stream() {
    local name=$1 file=$2 i
    local -a expected actual
    mapfile -t expected < <(expected_lines "$name")
    mapfile -t actual <"$file"
    local same=1
    if [ ${#expected[@]} -ne ${#actual[@]} ]; then
        same=0
    else
        for i in "${!expected[@]}"; do
            # shellcheck disable=SC2053 # the right side is a pattern on purpose
            [[ ${actual[i]} == $(as_pattern "${expected[i]}") ]] || same=0
        done
    fi
    if [ $same -eq 0 ]; then
        echo "--- expected $name"
        [ ${#expected[@]} -eq 0 ] || printf '%s\n' "${expected[@]}"
        echo "--- actual $name"
        cat "$file"
        return 1
    fi
}

if grep -q '^# NEEDS: root$' "$case_file" && [ "$(id -u)" -ne 0 ]; then
    echo "skipped: needs root"
    exit 77
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/work"
(cd "$scratch/work" && bash -o pipefail "$case_file") \
    >"$scratch/stdout" 2>"$scratch/stderr" </dev/null
status=$?
# A case that finds it cannot show what it tests here says so and exits 77.
if [ "$status" -eq 77 ] && [ "$(expected_lines STATUS)" != 77 ]; then
    cat "$scratch/stderr"
    exit 77
fi

failed=0
check_stream STDOUT "$scratch/stdout" || failed=1
check_stream STDERR "$scratch/stderr" || failed=1
want_status=$(expected_lines STATUS)
if [ "$status" -ne "${want_status:-0}" ]; then
    echo "--- exit status $status, expected ${want_status:-0}"
    failed=1
fi
exit $failed
