#!/usr/bin/env bash
# Loads a 200-base window at the end of human chromosome 20 (63 MB) as a whole process, side by side with
# `samtools faidx` fetching the same bases, and checks that both give the same bases.
# Usage: bench/fasta-window.sh [BUILDDIR [ROUNDS]]   (build the fasta_window_bench target first)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-15}
bench=$build/bin/fasta_window_bench
[ -x "$bench" ] || { echo "no $bench: build the fasta_window_bench target first" >&2; exit 1; }
command -v samtools > /dev/null || { echo "samtools is missing: run scripts/install-deps.sh" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
contig=$scratch/20.fa
zcat /usr/share/doc/vt/examples/ref/20.fa.gz > "$contig"

length=$(awk 'NR > 1 { n += length($0) } END { print n }' "$contig")
start=$((length - 200))  # 0-based, as the loader counts
region="20:$((start + 1))-$length"

# The first load builds the index; samtools then reads the same ".fai".
first=$("$bench" "$contig" "$start" 200 | head -n 1)
ours=$("$bench" "$contig" "$start" 200 | tail -n 1)
theirs=$(samtools faidx "$contig" "$region" | tail -n +2 | tr -d '\n')
[ "$ours" = "$theirs" ] || { echo "the bases differ from samtools faidx:"$'\n'"$ours"$'\n'"$theirs" >&2; exit 1; }

elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%d", (b - a) * 1e6 }'; }
for ((round = 0; round < rounds; round++)); do
    t0=$EPOCHREALTIME
    "$bench" "$contig" "$start" 200 > /dev/null
    t1=$EPOCHREALTIME
    samtools faidx "$contig" "$region" > /dev/null
    t2=$EPOCHREALTIME
    echo "$(elapsed "$t0" "$t1") $(elapsed "$t1" "$t2")"
done > "$scratch/times"

awk -v first="$first" -v rounds="$rounds" -v region="$region" "$(cat "$root/bench/median.awk")"'
{ ours[NR] = $1; theirs[NR] = $2; ratio[NR] = $1 / $2 }
END {
    printf "window %s of chromosome 20, same bases as samtools faidx; medians of %d interleaved rounds\n", region, rounds
    printf "first use, index built (in process):   %s\n", first
    printf "fasta_window_bench, whole process:     %.1f ms\n", median(ours, NR) / 1000
    printf "samtools faidx, whole process:         %.1f ms\n", median(theirs, NR) / 1000
    printf "ratio ours / samtools (median of rounds): %.2f\n", median(ratio, NR)
}' "$scratch/times"
