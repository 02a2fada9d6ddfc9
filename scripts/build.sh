#!/usr/bin/env bash
# Configures and builds into build/ (or $TARN_BUILD_DIR); a warning fails the
# build. With target names, builds only those; TARN_BUILD_TESTING=OFF leaves
# out the tests, the benchmarks and GoogleTest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TARN_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBUILD_TESTING="${TARN_BUILD_TESTING:-ON}" >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
