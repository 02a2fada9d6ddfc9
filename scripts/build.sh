#!/usr/bin/env bash
# Configures and builds into build/ (or $TARN_BUILD_DIR); a warning fails the build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TARN_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
