#!/usr/bin/env bash
# Fails when an include points up a floor. The core's folders stand in the order text, config, sequence,
# pipeline: a file includes only its own floor and those below. The desktop's model (files without GTK) lies
# below its pages (the *_gtk files), which lie below basicgtk. The core includes no program, and no program
# includes another's folder.
# Usage: check-floors.sh [SOURCE_ROOT]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

core_floor() {
    case $1 in
    core/text/*) echo 0 ;; core/config/*) echo 1 ;; core/sequence/*) echo 2 ;; core/pipeline/*) echo 3 ;;
    *) echo 9 ;;
    esac
}

desk_floor() {
    case ${1##*/} in
    basicgtk.*) echo 2 ;; *_gtk.*) echo 1 ;; *) echo 0 ;;
    esac
}

top_folder() { echo "${1%%/*}"; }

faults=0
fault() {
    echo "$1: includes $2, $3" >&2
    faults=$((faults + 1))
}

while IFS= read -r file; do
    while IFS= read -r included; do
        [ -e "$included" ] || continue
        from=$(top_folder "$file") to=$(top_folder "$included")
        if [ "$from" = core ]; then
            if [ "$to" != core ]; then
                fault "$file" "$included" "a program's file, from the core"
            elif [ "$(core_floor "$included")" -gt "$(core_floor "$file")" ]; then
                fault "$file" "$included" "a floor above its own"
            fi
        elif [ "$to" != core ] && [ "$to" != "$from" ]; then
            fault "$file" "$included" "another program's file"
        elif [ "$from" = desk ] && [ "$to" = desk ] &&
            [ "$(desk_floor "$included")" -gt "$(desk_floor "$file")" ]; then
            fault "$file" "$included" "a floor above its own"
        fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files '*.cpp' '*.h' | grep -E '^(core|desk|console|batch|plugin|compat|launcher)/')

if [ "$faults" -gt 0 ]; then
    echo "$faults includes point up a floor or across programs" >&2
    exit 1
fi
echo "every include points down a floor or stays on its own"
