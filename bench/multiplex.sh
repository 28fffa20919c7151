#!/usr/bin/env bash
# quorlen-batch --multiplex against the batch's designs, side by side in one run: designs SNPS random
# chromosome 20 positions (from SEED) with -j 2, then gathers them twice, plainly and with --multiplex; the
# check's time is the difference of the two gathers. Prints the design time, the check's time and their
# ratio (the check must stay under 20% of the design time), and the conflicts before and after the swaps.
# Needs the demo working directory (make demo). Usage: bench/multiplex.sh [BUILDDIR [SNPS [SEED]]]
set -euo pipefail
default_count=100
source "$(dirname "$0")/chr20-sites.sh"
[ -x "$build/bin/quorlen-batch" ] || { echo "no $build/bin/quorlen-batch: build it first" >&2; exit 1; }
now() { date +%s%N; }
random_sites | awk -v contig="$chromosome" '{ printf "snp%d\t%s\t%s\n", NR, contig, $1 }' > "$scratch/snps.tsv"
batch=("$build/bin/quorlen-batch" -j 2 -o "$scratch/out")

# Exit status 1 with a summary: some SNPs failed or were bad lines, which the summary counts.
run_batch() {
    local status=0
    "${batch[@]}" "$@" "$scratch/snps.tsv" 2> "$scratch/log" || status=$?
    [ "$status" -eq 0 ] || { [ "$status" -eq 1 ] && [ -s "$scratch/out/summary.tsv" ]; } ||
        { echo "quorlen-batch $* exited with $status:" >&2; tail "$scratch/log" >&2; exit 1; }
}

# The database indexed (BLAST's and the site index) by a one-SNP batch first, so the design time is the
# designs' alone.
head -n 1 "$scratch/snps.tsv" > "$scratch/first.tsv"
"$build/bin/quorlen-batch" -o "$scratch/warm" "$scratch/first.tsv" 2> "$scratch/warm.log" ||
    { echo "the warm-up batch failed:" >&2; tail "$scratch/warm.log" >&2; exit 1; }

start=$(now)
run_batch
design=$(($(now) - start))
start=$(now)
run_batch --gather
gather=$(($(now) - start))
start=$(now)
run_batch --gather --multiplex
pooled=$(($(now) - start))
tally=$(sed -n 's/^quorlen-batch: multiplex: \(.*\): .*multiplex.tsv$/\1/p' "$scratch/log")
[ -n "$tally" ] || { echo "no multiplex tally in the log:" >&2; cat "$scratch/log" >&2; exit 1; }

awk -v snps="$count" -v design="$design" -v gather="$gather" -v pooled="$pooled" -v tally="$tally" 'BEGIN {
    check = pooled - gather
    printf "%d chromosome 20 SNPs, -j 2\n", snps
    printf "design:          %7.1f s\n", design / 1e9
    printf "multiplex check: %7.1f s (gather with --multiplex %.1f s, without %.1f s)\n", check / 1e9,
           pooled / 1e9, gather / 1e9
    printf "check / design:  %7.3f (must stay under 0.20)\n", check / design
    printf "pool:            %s\n", tally
}'
