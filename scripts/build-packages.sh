#!/usr/bin/env bash
# Builds the Debian packages tarn-cli and tarn (and their -dbgsym packages)
# from a clean copy of the tracked files into build-deb/ (or $TARN_DEB_DIR),
# then checks them: lintian finds no error, and tarn-cli needs no Qt.
# DEB_BUILD_OPTIONS=nocheck leaves the test suite out, as CI does after its
# own run of the suite.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${TARN_DEB_DIR:-$root/build-deb}"
"$root/scripts/install-deps.sh" package
profiles=()
if [[ " ${DEB_BUILD_OPTIONS:-} " == *" nocheck "* ]]; then
    profiles=(-Pnocheck)
else
    "$root/scripts/install-deps.sh" test
fi

# dpkg-buildpackage writes the packages beside the source folder. The copy
# holds what is tracked, as it is in the working tree.
rm -rf "$out"
mkdir -p "$out/tarn"
snapshot="$(git -C "$root" stash create)"
git -C "$root" archive "${snapshot:-HEAD}" | tar -x -C "$out/tarn"
(cd "$out/tarn" && dpkg-buildpackage -us -uc -b -J"$(nproc)" "${profiles[@]}")

changes=("$out"/tarn_*.changes)
lintian --fail-on error --info "${changes[@]}"
if dpkg-deb -f "$out"/tarn-cli_*.deb Depends | grep -qi qt; then
    echo "tarn-cli depends on Qt: $(dpkg-deb -f "$out"/tarn-cli_*.deb Depends)" >&2
    exit 1
fi
ls "$out"/*.deb
