#!/usr/bin/env bash
# Installs what is missing, builds, and shows then runs an example script
# with the console program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TARN_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
example="${1:-$root/examples/hello.trn}"
"$build/src/cli/tarn-cli" show "$example"
