#!/usr/bin/env bash
# check_example.sh TARN_CLI SOURCE.json SCRIPT.trn: the committed example
# script must be exactly what tarn-cli import makes of its JSON source.
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$1" import "$2" -o "$scratch/rebuilt.trn"
if ! cmp "$scratch/rebuilt.trn" "$3"; then
    echo "$3 differs from what $2 gives; rebuild it with: tarn-cli import $2 -o $3"
    exit 1
fi
