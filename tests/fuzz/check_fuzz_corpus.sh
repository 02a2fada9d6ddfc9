#!/usr/bin/env bash
# The committed starting corpus and dictionaries are what make_fuzz_corpus
# writes now: each file it writes is there with the same bytes, and each
# corpus folder it fills holds nothing else.
# Usage: check_fuzz_corpus.sh MAKE_FUZZ_CORPUS FUZZ_FOLDER
set -euo pipefail
make_corpus=$1
committed=$2
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
"$make_corpus" "$fresh"

failures=0
for dictionary in "$fresh"/*.dict; do
    cmp -s "$dictionary" "$committed/${dictionary##*/}" ||
        { echo "${dictionary##*/} differs: run make_fuzz_corpus" >&2; failures=$((failures + 1)); }
done
for target in "$fresh"/corpus/*; do
    diff -rq "$target" "$committed/corpus/${target##*/}" >&2 ||
        { echo "corpus/${target##*/} differs: run make_fuzz_corpus" >&2; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ]
