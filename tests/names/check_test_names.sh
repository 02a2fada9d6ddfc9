#!/usr/bin/env bash
# Fails when a test of the build folder has a name that can change from one
# build to the next or says nothing about its case: the bytes of an object
# (a parameter without a name generator, printed), a comment of the test
# list, or a bare index in place of a case name.
set -euo pipefail
ctest=$1
build=$2
names=$("$ctest" --test-dir "$build" -N | sed -nE 's/^ *Test +#[0-9]+: //p')
if [ -z "$names" ]; then
    echo "no tests listed in $build" >&2
    exit 1
fi
bad=$(grep -E -e '-byte object <' -e '#' -e '/[0-9]+$' <<<"$names" || true)
if [ -n "$bad" ]; then
    sed 's/^/unstable test name: /' <<<"$bad" >&2
    exit 1
fi
echo "$(wc -l <<<"$names") test names, all stable"
