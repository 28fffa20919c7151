#!/usr/bin/env bash
# How long quorlen-desk takes to fill its result list (displayResultInClist) after a run of 100 Primer3
# pairs (10,000 combinations) on phage lambda, next to the run before it and to the one-second budget.
# Runs the real program under its own Xvfb and clicks Run as a user would; the times come from the
# progress messages on standard error ("Display Results" and "Draw Primer 5'/3' Plots" enclose the
# list filling), stamped as they arrive.
# Usage: bench/result-list.sh [BUILDDIR] [RUNS]   (default build, 3 runs; build quorlen-desk first)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-3}
lambda=/usr/share/doc/bowtie2/examples/reference/lambda_virus.fa.gz
[ -x "$build/bin/quorlen-desk" ] || { echo "result-list: no $build/bin/quorlen-desk (build it first)" >&2; exit 1; }
[ -s "$lambda" ] || { echo "result-list: no $lambda (package bowtie2-examples)" >&2; exit 1; }

scratch=$(mktemp -d)
xvfb=""
desk=""
cleanup() {
    [ -z "$desk" ] || kill "$desk" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

work=$scratch/work
"$root/scripts/prepare-workdir.sh" "$work" "$build/bin"
zcat "$lambda" > "$work/db/lambda.fa"
setKey() { sed -i "s|^$2=.*|$2=$3|" "$work/$1"; }
setKey quorlen.conf "CORE_SNP_CONTIG PATH" "[rfb]"
setKey quorlen.conf "CORE_BLAST_CONTIG FILENAME" lambda.fa
setKey quorlen.conf "CORE_SNP_LOC" 20000
setKey quorlen.conf "CONSOLE_SHOW PROGRESS" YES
setKey primer3.conf PRIMER_NUM_RETURN 100

exec {ready}<> <(:)
Xvfb -displayfd "$ready" -screen 0 1280x1024x24 -nolisten tcp > "$scratch/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 20 -u "$ready" display || { echo "result-list: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$display GTK2_RC_FILES=/dev/null NO_AT_BRIDGE=1

# Every line of standard error with the moment it arrived.
stamp() { while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done; }
(cd "$work" && exec "$build/bin/quorlen-desk" > "$scratch/out" 2> >(stamp > "$scratch/err")) &
desk=$!
for _ in $(seq 100); do
    xdotool search --onlyvisible --pid "$desk" > /dev/null 2>&1 && break
    sleep 0.2
done
import -window root "$scratch/screen.png"
# The Run button: the box around the dark green of its arrow.
read -r width height x y < <(convert "$scratch/screen.png" -fill black +opaque '#1B5E20' -fill white \
    -opaque '#1B5E20' -format '%@\n' info: | tr 'x+' '  ')
[ "$width" -gt 0 ] || { echo "result-list: no Run button on the screen" >&2; exit 1; }

stamps() { awk -v m="$1" 'index($0, m) { print $1 }' "$scratch/err"; }
for run in $(seq "$runs"); do
    xdotool mousemove $((x + width / 2)) $((y + height / 2)) click 1
    for _ in $(seq 600); do
        [ "$(stamps "Draw Primer" | wc -l)" -ge "$run" ] && break
        sleep 0.1
    done
    [ "$(stamps "Draw Primer" | wc -l)" -ge "$run" ] || { echo "result-list: run $run did not end" >&2; exit 1; }
    sleep 0.5
done

# Rows of one table of the first listing: the lines between its heading's rule and its closing rule.
rows() { awk -v t="$1" '$0 == t { on = 1; rule = 0; next } on && /^-+$/ { if (++rule == 2) exit; next }
    on && rule == 1 && NF { n++ } END { print n + 0 }' "$scratch/out"; }
pairs=$(rows "ORIGINALLY-PAIRED TABLE")
echo "result list after a run of $pairs Primer3 pairs ($((pairs * pairs)) combinations):" \
    "$(rows "LEFT TABLE") left and $(rows "RIGHT TABLE") right primers, $(rows "BEST-PAIRED TABLE") distinct combinations listed"
times=$(paste <(stamps "Start Real Stuff") <(stamps "Display Results") <(stamps "Draw Primer"))
awk '{ run = $2 - $1; list = $3 - $2
       printf "  run %d: pipeline %6.3f s | list %6.3f s | list/pipeline %5.1f%% | list/1 s budget %5.1f%%\n",
              NR, run, list, 100 * list / run, 100 * list }' <<< "$times"
awk '{ print $3 - $2 }' <<< "$times" | sort -n |
    awk '{ list[NR] = $1 } END { printf "  median list time: %.3f s (must stay well under 1 s)\n", list[int((NR + 1) / 2)] }'
