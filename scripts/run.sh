#!/usr/bin/env bash
# Installs what building needs, builds tarn and tarn-cli (no tests), and
# opens an example script: in the editor when there is a display, else shows
# and runs it with tarn-cli.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TARN_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh" build
TARN_BUILD_TESTING=OFF "$root/scripts/build.sh" tarn tarn-cli
example="${1:-$root/examples/hello.trn}"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$build/src/editor/tarn" "$example"
fi
"$build/src/cli/tarn-cli" show "$example"
exec "$build/src/cli/tarn-cli" run --non-interactive "$example"
