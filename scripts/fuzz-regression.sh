#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ (or $TARN_FUZZ_BUILD_DIR),
# runs each on the inputs of the faults it once found (fuzz/regressions/NAME/),
# then for a fixed number of runs ($TARN_FUZZ_RUNS, 20000) from its seeds: a
# check that nothing comes back, not a search (see the README for that).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TARN_FUZZ_BUILD_DIR:-$root/build-fuzz}"
runs="${TARN_FUZZ_RUNS:-20000}"
"$root/scripts/install-deps.sh" test
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DTARN_FUZZ=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz

# New inputs go to a scratch corpus; a fault's input stays in artifacts/.
scratch="$build/regression-run"
artifacts="$build/artifacts"
rm -rf "$scratch"
mkdir -p "$scratch" "$artifacts"
passed=0
failed=0
for fuzzer in "$build"/fuzz/*_fuzzer; do
    name="$(basename "$fuzzer" _fuzzer)"
    corpora=("$root/fuzz/corpus/$name")
    regressions="$root/fuzz/regressions/$name"
    if [ -d "$regressions" ]; then
        corpora+=("$regressions")
    fi
    log="$scratch/$name.log"
    echo "fuzz: $name, $runs runs" >&2
    mkdir "$scratch/$name"
    if { [ ! -d "$regressions" ] || "$fuzzer" "$regressions"/*; } >"$log" 2>&1 &&
        "$fuzzer" -runs="$runs" -seed=1 -timeout=10 -dict="$root/fuzz/$name.dict" \
            -artifact_prefix="$artifacts/$name-" "$scratch/$name" "${corpora[@]}" >>"$log" 2>&1; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        tail -n 60 "$log" >&2
        echo "fuzz: $name FAILED" >&2
    fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
