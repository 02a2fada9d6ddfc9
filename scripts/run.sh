#!/usr/bin/env bash
# Installs what is missing, builds, and opens an example script: in the
# editor when there is a display, else shows and runs it with tarn-cli.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TARN_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
example="${1:-$root/examples/hello.trn}"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$build/src/editor/tarn" "$example"
fi
"$build/src/cli/tarn-cli" show "$example"
exec "$build/src/cli/tarn-cli" run --non-interactive "$example"
