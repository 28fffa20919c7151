#!/usr/bin/env bash
# Fails when an include points up a floor. The core's layers stand in the order text, system, config,
# sequence, genome, tools, design, report (each a folder and a library linking the one below): a file
# includes only its own layer and those below, and every folder of the core is one of them. The desktop's
# model (files without GTK) lies below its pages (the *_gtk files), which lie below basicgtk. The core
# includes no program, and no program includes another's folder.
# Usage: check-floors.sh [SOURCE_ROOT]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

core_layers=(text system config sequence genome tools design report)
core_floor() {
    local folder=${1#core/}
    folder=${folder%%/*}
    for floor in "${!core_layers[@]}"; do
        [ "${core_layers[$floor]}" != "$folder" ] || {
            echo "$floor"
            return
        }
    done
    echo 99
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
    if [[ $file == core/*/* ]] && [ "$(core_floor "$file")" = 99 ]; then
        echo "$file: lies in a folder of the core that is none of its layers (${core_layers[*]})" >&2
        faults=$((faults + 1))
    fi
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
