#!/usr/bin/env bash
# Fails when clang-format-14 would change a C++ source of the repository,
# tracked or new (untracked but not ignored), so a file not yet added is
# checked too; a tracked file deleted in the work tree is skipped.
# The version is pinned: other versions format some constructs differently.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z -co --exclude-standard '*.cpp' '*.h' |
  while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done |
  xargs -0 -r clang-format-14 --dry-run --Werror
