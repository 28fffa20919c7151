#!/usr/bin/env bash
# Fails unless every program has a manual page in docs/man that groff renders without a warning, and
# `cmake --install BUILD --prefix DIR` puts the pages in DIR/share/man/man1 and the README and docs/ in
# DIR/share/doc/quorlen.
# Usage: check-docs-install.sh BUILD SOURCE_ROOT PROGRAM...
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 BUILD SOURCE_ROOT PROGRAM..." >&2; exit 2; }
build=$1
root=$2
shift 2
command -v groff >/dev/null || { echo "groff is missing: run scripts/install-deps.sh" >&2; exit 1; }
failed=0
for page in "$root"/docs/man/*.1; do
    name=$(basename "$page" .1)
    [[ " $* " == *" $name "* ]] || { echo "docs/man/$name.1 is no program's page" >&2; failed=1; }
done
for program in "$@"; do
    page=$root/docs/man/$program.1
    if [ ! -f "$page" ]; then
        echo "$program has no manual page docs/man/$program.1" >&2
        failed=1
        continue
    fi
    warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || { echo "docs/man/$program.1: $warnings" >&2; failed=1; }
done
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for program in "$@"; do
    [ -f "$prefix/share/man/man1/$program.1" ] || { echo "no share/man/man1/$program.1 installed" >&2; failed=1; }
done
for doc in "$root"/README.md "$root"/docs/*.md; do
    name=$(basename "$doc")
    cmp -s "$doc" "$prefix/share/doc/quorlen/$name" || { echo "no share/doc/quorlen/$name installed" >&2; failed=1; }
done
[ $failed -eq 0 ] && echo "$# manual pages render without warnings and install with the docs"
exit $failed
