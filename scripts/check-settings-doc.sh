#!/usr/bin/env bash
# Fails when the table of setting keys in docs/settings.md is not the one the code's table makes
# (core/config/setting_keys.cpp, with the values of data/quorlen.conf); with --fix, writes it there instead.
# Usage: check-settings-doc.sh [--fix] SETTINGS_TABLE_PROGRAM [SOURCE_ROOT]
set -euo pipefail
fix=false
if [ "${1:-}" = --fix ]; then
    fix=true
    shift
fi
[ $# -ge 1 ] || { echo "usage: $0 [--fix] SETTINGS_TABLE_PROGRAM [SOURCE_ROOT]" >&2; exit 2; }
program=$1
root=${2:-$(dirname "$0")/..}
doc=$root/docs/settings.md
begin='<!-- settings table begin: made by scripts/check-settings-doc.sh --fix; edit core/config/setting_keys.cpp -->'
end='<!-- settings table end -->'
table=$("$program" "$root/data/quorlen.conf")
grep -qxF "$begin" "$doc" && grep -qxF "$end" "$doc" || {
    echo "$doc lacks the lines that mark the settings table:" >&2
    printf '%s\n%s\n' "$begin" "$end" >&2
    exit 1
}
held=$(awk -v b="$begin" -v e="$end" '$0 == e { inside = 0 } inside { print } $0 == b { inside = 1 }' "$doc")
if [ "$held" = "$table" ]; then
    echo "docs/settings.md holds the code's table of $(($(printf '%s\n' "$table" | wc -l) - 2)) setting keys"
    exit 0
fi
if $fix; then
    TABLE=$table awk -v b="$begin" -v e="$end" '
        $0 == e { print ENVIRON["TABLE"]; inside = 0 } !inside { print } $0 == b { inside = 1 }' "$doc" >"$doc.new"
    mv "$doc.new" "$doc"
    echo "wrote the settings table into $doc"
    exit 0
fi
diff <(printf '%s\n' "$held") <(printf '%s\n' "$table") >&2 || true
echo "docs/settings.md's table differs from the code's (lines < are the file's, > the code's):" \
    "run scripts/check-settings-doc.sh --fix $program" >&2
exit 1
