#!/usr/bin/env bash
# quorlen-batch with -j 1 against -j 2 on the same SNPS random chromosome 20 positions (from SEED), side by
# side in one run, each into a fresh output folder: wall time and seconds a SNP, the peak memory of the
# whole process tree (the summed RSS of quorlen-batch and its descendants, sampled every 0.5 s from
# /proc) and the disk a SNP (the output folder after the run: working directories are removed on success).
# Needs the demo working directory (make demo). Usage: bench/batch-parallel.sh [BUILDDIR [SNPS [SEED]]]
set -euo pipefail
default_count=100
source "$(dirname "$0")/chr20-sites.sh"
[ -x "$build/bin/quorlen-batch" ] || { echo "no $build/bin/quorlen-batch: build it first" >&2; exit 1; }
now() { date +%s%N; }
random_sites | awk -v contig="$chromosome" '{ printf "snp%d\t%s\t%s\n", NR, contig, $1 }' > "$scratch/snps.tsv"

page_kb=$(($(getconf PAGESIZE) / 1024))
# Sets rss_kb to the summed RSS (kB) of process $1 and all its descendants, as ps counts it, read from /proc
# without starting a process (a ps -e call costs some 30 ms of CPU here, a walk of /proc about 2 ms).
tree_rss() {
    local pending=("$1") pid resident task children
    rss_kb=0
    while ((${#pending[@]})); do
        pid=${pending[-1]}
        unset 'pending[-1]'
        read -r _ resident _ 2> /dev/null < "/proc/$pid/statm" || continue
        rss_kb=$((rss_kb + resident * page_kb))
        for task in /proc/"$pid"/task/*/children; do
            # The list ends without a newline, so read reports an end of file after filling children.
            children=()
            read -r -a children 2> /dev/null < "$task" || true
            pending+=("${children[@]}")
        done
    done
}

# Runs quorlen-batch -j $1 into a fresh folder and appends "jobs nanoseconds peak-kB disk-kB" to times.
measure() {
    local jobs=$1 out=$scratch/j$1 start status=0
    echo 0 > "$scratch/peak"
    start=$(now)
    "$build/bin/quorlen-batch" -j "$jobs" -o "$out" "$scratch/snps.tsv" > "$scratch/j$jobs.log" 2>&1 &
    local batch=$!
    (
        peak=0
        while kill -0 "$batch" 2> /dev/null; do
            tree_rss "$batch"
            ((rss_kb <= peak)) || { peak=$rss_kb; echo "$peak" > "$scratch/peak"; }
            sleep 0.5
        done
    ) &
    local sampler=$!
    wait "$batch" || status=$?
    local elapsed=$(($(now) - start))
    wait "$sampler"
    # Status 1 with a summary: some SNPs failed, which the summary counts.
    [ "$status" -eq 0 ] || { [ "$status" -eq 1 ] && [ -s "$out/summary.tsv" ]; } ||
        { echo "quorlen-batch -j $jobs exited with $status:" >&2; tail "$scratch/j$jobs.log" >&2; exit 1; }
    echo "$jobs $elapsed $(cat "$scratch/peak") $(du -sk "$out" | cut -f1)" >> "$scratch/times"
}

# The database and chromosome read once, so neither run pays for the disk.
cat "$chromosome"* > /dev/null
measure 1
measure 2
cmp -s "$scratch/j1/pairs.tsv" "$scratch/j2/pairs.tsv" && same=identical || same=DIFFERENT

awk -F'\t' -v n="$count" -v seed="$seed" -v same="$same" '
FILENAME ~ /summary/ { if (FNR > 1) { parts = split(FILENAME, path, "/"); runs[path[parts - 1], $5]++; kinds[$5] = 1 }; next }
{ split($0, f, " "); time[f[1]] = f[2] / 1e9; peak[f[1]] = f[3] / 1024; disk[f[1]] = f[4] }
END {
    printf "%d random chromosome 20 SNPs (seed %d)\n", n, seed
    for (j = 1; j <= 2; j++) {
        printf "quorlen-batch -j %d: %7.1f s, %.2f s a SNP, peak memory %.0f MB, disk %.1f kB a SNP;",
               j, time[j], time[j] / n, peak[j], disk[j] / n
        for (kind in kinds) printf " %d %s", runs["j" j, kind], kind
        printf "\n"
    }
    printf "ratio time -j 2 / -j 1:        %.2f (goal: at most 0.6)\n", time[2] / time[1]
    printf "ratio peak memory -j 2 / -j 1: %.2f (goal: about 2, that of two runs)\n", peak[2] / peak[1]
    printf "combined tables of -j 1 and -j 2: %s\n", same
}' "$scratch/j1/summary.tsv" "$scratch/j2/summary.tsv" "$scratch/times"
