#!/usr/bin/env bash
# Every subcommand and option that tarn-cli's --help lists, at every level,
# must be in the manual page and be offered by the bash completion; each
# subcommand that has no subcommands of its own has its own entry in the
# page (a tagged paragraph that starts with its name). Both may name more
# than --help does.
# Usage: check_options_documented.sh TARN_CLI MANUAL_PAGE COMPLETION
set -euo pipefail
cli=$1
page=$2
completion=$3

# The page's text without the roff escapes of hyphens and fonts.
manual=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\&//g' "$page")

# The first words of the entries of one section of a --help text.
entries() {
    awk -v section="$1:" '/^[^ ]/ { inside = ($0 == section); next }
                          inside && /^  [^ ]/ { print $1 }'
}

# What the completion offers for the word after "tarn-cli WORDS...".
offered() {
    bash -c 'source "$1" && shift &&
             function=$(complete -p tarn-cli | sed -n "s/.*-F \([^ ]*\).*/\1/p") &&
             COMP_WORDS=(tarn-cli "$@") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) &&
             "$function"; printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" "$@"
}

# The words that start the page's tagged paragraphs (the line after .TP),
# without the font macro and quotes: "show SCRIPT", "registry export KEY".
entries_of_the_page=$(awk 'previous == ".TP" { print } { previous = $0 }' "$page" |
    sed -e 's/^\.[A-Z]* //' -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\&//g' -e 's/"//g')

has_entry() {
    grep -qE -- "^$1( |$)" <<<"$entries_of_the_page"
}

in_manual() {
    grep -qE -- "(^|[^[:alnum:]-])$1([^[:alnum:]-]|$)" <<<"$manual"
}

failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

check() {
    local name="tarn-cli${*:+ $*}" help option subcommand
    help=$("$cli" "$@" --help)
    local options
    options=$(entries Options <<<"$help" | tr , '\n')
    [ -n "$options" ] || fail "$name --help lists no options: is its format still understood?"
    local completed
    completed=$(offered "$@" -)
    for option in $options; do
        in_manual "$option" || fail "$name: $option is not in the manual page"
        grep -qxF -- "$option" <<<"$completed" || fail "$name: $option is not offered by the completion"
    done
    completed=$(offered "$@" "")
    for subcommand in $(entries Subcommands <<<"$help"); do
        in_manual "$name $subcommand" || fail "$name $subcommand is not in the manual page"
        if [ -z "$("$cli" "$@" "$subcommand" --help | entries Subcommands)" ]; then
            has_entry "${*:+$* }$subcommand" ||
                fail "$name $subcommand has no entry of its own in the manual page"
        fi
        grep -qxF -- "$subcommand" <<<"$completed" ||
            fail "$name $subcommand is not offered by the completion"
        check "$@" "$subcommand"
    done
}

check
[ "$failures" -eq 0 ]
