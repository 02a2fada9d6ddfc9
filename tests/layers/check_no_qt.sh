#!/usr/bin/env bash
# Fails when one of the given programs needs a Qt library: the console
# program and the core's tests must run on a machine without a display.
set -euo pipefail
failed=0
for program in "$@"; do
    qt=$(readelf -d "$program" | grep -o 'Shared library: \[libQt[^]]*\]' || true)
    if [ -n "$qt" ]; then
        echo "$(basename "$program") links Qt: $qt" >&2
        failed=1
    fi
done
exit $failed
