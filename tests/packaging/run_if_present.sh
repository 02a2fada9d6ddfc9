#!/usr/bin/env bash
# Runs a validator; exit 77 (the test is skipped) when it is not installed.
command -v "$1" >/dev/null || {
    echo "$1 is not installed" >&2
    exit 77
}
exec "$@"
