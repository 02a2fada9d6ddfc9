#!/usr/bin/env bash
# Every subcommand that tarn-cli's --help lists without subcommands of its
# own has a golden case (a file of CASES named after its first word that
# runs "tarn-cli" with it) and is named in the README as "tarn-cli NAME".
# Usage: check_subcommands_held.sh TARN_CLI CASES README
set -euo pipefail
cli=$1
cases=$2
readme=$3

# The first words of the entries of one section of a --help text.
entries() {
    awk -v section="$1:" '/^[^ ]/ { inside = ($0 == section); next }
                          inside && /^  [^ ]/ { print $1 }'
}

failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

leaves=0
check() {
    local subcommands subcommand
    subcommands=$("$cli" "$@" --help | entries Subcommands)
    if [ -n "$subcommands" ]; then
        for subcommand in $subcommands; do check "$@" "$subcommand"; done
        return
    fi
    [ $# -gt 0 ] || return 0
    leaves=$((leaves + 1))
    local name="tarn-cli $*"
    if ! grep -qF -- "$name" /dev/null "$cases/$1"_*.sh 2>/dev/null; then
        fail "$name has no golden case ($cases/$1_*.sh running it)"
    fi
    grep -qF -- "$name" "$readme" || fail "$name is not in the README"
}

check
[ "$leaves" -gt 0 ] || fail "tarn-cli --help lists no subcommands: is its format still understood?"
[ "$failures" -eq 0 ]
