#!/usr/bin/env bash
# The newest entry of debian/changelog has the project's version and its
# release date. Usage: check_changelog_version.sh CHANGELOG VERSION DATE
set -euo pipefail
first=$(head -n 1 "$1")
if [[ ! $first =~ ^[a-z0-9.+-]+\ \(([^\)]+)\) ]]; then
    echo "no version in the first line of $1: $first" >&2
    exit 1
fi
package=${BASH_REMATCH[1]}
upstream=${package#*:} # without an epoch
upstream=${upstream%-*} # and without a Debian revision
if [ "$upstream" != "$2" ]; then
    echo "$1 says $package, the project's version is $2" >&2
    exit 1
fi
date=$(sed -n 's/^ -- .*  \(.*\)$/\1/p' "$1" | head -n 1)
if [ "$(date -u -d "$date" +%F)" != "$3" ]; then
    echo "$1 dates its entry $date, the project's release date is $3" >&2
    exit 1
fi
