#!/bin/sh
# Times 200-character window loads near the start and near the end of a 60 MB one-line contig.
# Usage: bench/fasta-window.sh [BENCH_BINARY]   (default build/bin/fasta_window_bench; build it first)
set -eu

bench=${1:-build/bin/fasta_window_bench}
if [ ! -x "$bench" ]; then
    echo "fasta-window: no benchmark program at $bench (build the fasta_window_bench target first)" >&2
    exit 1
fi

size=60000000
dir=${TMPDIR:-/tmp}/quorlen-bench
contig=$dir/contig-60mb-one-line.fa
if [ ! -s "$contig" ]; then
    mkdir -p "$dir"
    echo "fasta-window: writing $contig"
    { echo ">bench one-line contig of $size bases"; yes ACGTTGCAAC | tr -d '\n' | head -c "$size"; echo; } \
        >"$contig.part"
    mv "$contig.part" "$contig"
fi

echo "near the start:"
"$bench" "$contig" 1000 200
echo "near the end:"
"$bench" "$contig" $((size - 1000)) 200
