#!/usr/bin/env bash
# Fails when clang-format-14 would change a C++ source of the repository.
# The version is pinned: other versions format some constructs differently.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror
