#!/usr/bin/env bash
# Fails when a layer's library uses a layer it may not: a symbol it needs
# that only a layer above (or beside) it defines, or an #include of one.
# Arguments: SOURCE_DIR, then LAYER=ARCHIVE=ALLOWED,ALLOWED... from the
# bottom up, where LAYER is also the layer's folder under SOURCE_DIR.
set -euo pipefail
src="$1"
shift
declare -A archive allowed
layers=()
for spec in "$@"; do
    IFS='=' read -r name file deps <<<"$spec"
    layers+=("$name")
    archive[$name]="$file"
    allowed[$name]=" $name ${deps//,/ } "
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for name in "${layers[@]}"; do
    # Strong definitions only: inline functions and templates (W, V, u)
    # are defined wherever they are used.
    nm --defined-only -g "${archive[$name]}" 2>/dev/null |
        awk 'NF == 3 && $2 ~ /^[TDBR]$/ { print $3 }' | sort -u >"$work/$name.def"
    nm -u "${archive[$name]}" 2>/dev/null | awk '{ print $NF }' | sort -u >"$work/$name.undef"
done

failed=0
for name in "${layers[@]}"; do
    for other in "${layers[@]}"; do
        [[ "${allowed[$name]}" == *" $other "* ]] && continue
        used=$(comm -12 "$work/$name.undef" "$work/$other.def")
        if [ -n "$used" ]; then
            echo "$name uses $other, which it may not link:" >&2
            c++filt <<<"$used" | sed 's/^/    /' | head -20 >&2
            failed=1
        fi
        includes=$(grep -l "#include \"$other/" "$src/$name"/*.h "$src/$name"/*.cpp 2>/dev/null || true)
        if [ -n "$includes" ]; then
            echo "$name includes headers of $other:" >&2
            sed 's/^/    /' <<<"$includes" >&2
            failed=1
        fi
    done
done
exit $failed
