#!/usr/bin/env bash
# editor_command_line.sh TARN: --version and --help need no display; without
# one, tarn says so and that tarn-cli runs scripts, and exits 1.
set -uo pipefail
tarn=$1
failed=0
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }

version=$(nodisplay "$tarn" --version)
[ "$version" = "tarn $TARN_PROJECT_VERSION" ] || { echo "--version: $version"; failed=1; }

help=$(nodisplay "$tarn" --help)
for expected in "Usage:" "-r, -R" "/r and" "--version" "SCRIPT"; do
    [[ $help == *"$expected"* ]] || { echo "--help lacks $expected"; failed=1; }
done

message=$(nodisplay "$tarn" -r script.trn 2>&1)
status=$?
[ $status -eq 1 ] || { echo "without a display: status $status"; failed=1; }
[[ $message == "tarn: there is no display"*"tarn-cli run SCRIPT" ]] ||
    { echo "without a display: $message"; failed=1; }
exit $failed
