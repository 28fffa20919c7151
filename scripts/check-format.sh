#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format makes of it (.clang-format at the root), naming the
# files; with --fix, formats them in place instead.
# Usage: check-format.sh [--fix] [SOURCE_ROOT]
set -euo pipefail
fix=false
if [ "${1:-}" = --fix ]; then
    fix=true
    shift
fi
cd "${1:-$(dirname "$0")/..}"
command -v clang-format >/dev/null || { echo "clang-format is missing: run scripts/install-deps.sh" >&2; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if $fix; then
    clang-format -i "${files[@]}"
    exit 0
fi
unformatted=()
for file in "${files[@]}"; do
    clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
    printf '%s\n' "${unformatted[@]}" >&2
    echo "${#unformatted[@]} files are not formatted: run scripts/check-format.sh --fix" >&2
    exit 1
fi
echo "all ${#files[@]} files are formatted"
