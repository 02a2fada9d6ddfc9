#!/usr/bin/env bash
# check_metainfo.sh FILE: appstreamcli finds no issue at all in FILE, pedantic
# hints included (it passes a file with hints). Exit 77 without appstreamcli.
command -v appstreamcli >/dev/null || {
    echo "appstreamcli is not installed" >&2
    exit 77
}
report=$(appstreamcli validate --pedantic --no-net "$1") || { echo "$report"; exit 1; }
if grep -q '^[EWIP]: ' <<<"$report"; then
    echo "$report"
    exit 1
fi
