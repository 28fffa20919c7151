#!/usr/bin/env bash
# What the design ladder and the repeat masking cost. At SITES random chromosome 20 sites (from SEED)
# quorlen-cli designs three ways in turn, so the machine's drift falls on all alike: one design as before
# the ladder (CORE_DESIGN WIDEN=NO, no masking), the ladder alone (masking off) and as shipped (the ladder
# with the window's repeats kept out of primers). Prints each way's median run, the median of the per-site
# ratios to the single design, over all sites and over the sites whose shipped design ended in its first
# step, and how many sites needed each step.
# Needs the demo working directory (make demo). Usage: bench/ladder-cost.sh [BUILDDIR [SITES [SEED]]]
set -euo pipefail
default_count=50
source "$(dirname "$0")/chr20-sites.sh"
ways=(single ladder shipped)
demo_copy "$scratch/single" "CORE_DESIGN WIDEN=NO;CORE_DESIGN MASK REPEATS=NO"
demo_copy "$scratch/ladder" "CORE_DESIGN MASK REPEATS=NO"
demo_copy "$scratch/shipped" ""
database=$(setting "CORE_BLAST_CONTIG FILENAME")
export_file=$(setting "CORE_PCR_EXPORT TSV")

# Sites whose design fails one way (runs of N's) are left out.
random_sites > "$scratch/sites"
while read -r site; do
    line=$site
    for way in "${ways[@]}"; do
        cd "$scratch/$way"
        started=$(date +%s.%N)
        "$build/bin/quorlen-cli" "[rfb]" "$database" "$site" > /dev/null 2>&1 || continue 2
        line+=" $(awk -v from="$started" -v to="$(date +%s.%N)" 'BEGIN { print to - from }')"
    done
    steps=$(awk -F'\t' 'NR > 1 && $NF > n { n = $NF } END { print n + 0 }' "$scratch/shipped/$export_file")
    echo "$line $steps" >> "$scratch/runs"
done < "$scratch/sites"
[ -s "$scratch/runs" ] || { echo "no site was designed" >&2; exit 1; }

awk -v sites="$count" '
function median(values, n,    i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && values[j - 1] > values[j]; j--) { t = values[j]; values[j] = values[j - 1]; values[j - 1] = t }
    return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
}
{ n++; for (w = 1; w <= 3; w++) { time[w, n] = $(w + 1) }; steps[n] = $5; needed[$5]++ }
END {
    split("single ladder shipped", way, " ")
    printf "%d random chromosome 20 sites, %d designed all three ways\n", sites, n
    for (w = 1; w <= 3; w++) {
        delete v; for (i = 1; i <= n; i++) v[i] = time[w, i]
        printf "%-8s median run %.2f s", way[w], median(v, n)
        if (w > 1) {
            delete v; for (i = 1; i <= n; i++) v[i] = time[w, i] / time[1, i]
            printf ", median ratio to single %.2f", median(v, n)
            delete v; m = 0; for (i = 1; i <= n; i++) if (steps[i] == 1) v[++m] = time[w, i] / time[1, i]
            if (m) printf ", at the %d sites of one step %.2f", m, median(v, m)
        }
        printf "\n"
    }
    for (s = 1; s in needed; s++) printf "shipped design ended in step %d at %d sites\n", s, needed[s]
}' "$scratch/runs"
