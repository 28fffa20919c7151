#!/usr/bin/env bash
# How often the top-ranked pair makes one PCR product, judged by an independent in-silico PCR: exonerate's
# ipcress (whole primer, at most 2 mismatches per primer, products up to 3,000 bases, every product kind:
# left-right, left-left, right-right). quorlen-cli designs at SITES random positions of chromosome 20
# (from SEED); for each site with pairs, the combination table's top pair and Primer3's own first pair
# count as specific when ipcress finds exactly one product and it spans the SNP. Every ranked pair of the
# export is checked too, to show at how many sites any candidate is specific: no ranking can do better.
# With a widening design (CORE_DESIGN WIDEN) it also tells how many sites needed each design step (the
# export's last step), how many ended without a specific pair, and the median run time by steps needed.
# Primer3's first pair is then that of the last step done.
# Needs the demo working directory (make demo). Usage: bench/specific-pairs.sh [BUILDDIR [SITES [SEED]]]
set -euo pipefail
command -v ipcress > /dev/null || { echo "ipcress is missing: run scripts/install-deps.sh" >&2; exit 1; }
default_count=50
source "$(dirname "$0")/chr20-sites.sh"
sites=$count
primer3_output=$(setting "CORE_PRIMER3_TEMP PATH")/output.txt
export_file=$(setting "CORE_PCR_EXPORT TSV")
[ -n "$export_file" ] || { echo "CORE_PCR_EXPORT TSV is empty in $work/quorlen.conf" >&2; exit 1; }

# Sites in runs of N's get no pairs and are counted apart.
random_sites > "$scratch/sites"
while read -r site; do
    started=$(date +%s.%N)
    "$build/bin/quorlen-cli" "[rfb]" "$(setting "CORE_BLAST_CONTIG FILENAME")" "$site" > "$scratch/out" 2> /dev/null ||
        continue
    seconds=$(awk -v from="$started" -v to="$(date +%s.%N)" 'BEGIN { print to - from }')
    # The design step of a run: the export's highest, when it has the column.
    steps=$(awk -F'\t' 'NR == 1 { column = $NF == "design_step" ? NF : 0 } NR > 1 && column && $column > n { n = $column }
                        END { print n + 0 }' "$export_file")
    unspecific=$(grep -c '^No specific pair: ' "$scratch/out" || true)
    echo "$site $steps $seconds $unspecific" >> "$scratch/runs"
    top=$(sed -n "s/^  \(left\|right\) primer: *5'-\([ACGTacgtNn]*\)-3'.*/\2/p" "$scratch/out" | paste -sd' ')
    first=$(sed -n 's/^PRIMER_\(LEFT\|RIGHT\)_0_SEQUENCE=//p' "$primer3_output" | paste -sd' ')
    [ -n "$top" ] && [ -n "$first" ] || continue
    echo "top_$site $top 1 3000" >> "$scratch/experiments"
    echo "first_$site $first 1 3000" >> "$scratch/experiments"
    awk -F'\t' -v site="$site" 'NR > 1 { print "cand_" site "_" $2, $3, $5, 1, 3000 }' "$export_file" \
        >> "$scratch/experiments"
done < "$scratch/sites"
[ -s "$scratch/experiments" ] || { echo "no site gave pairs" >&2; exit 1; }

ipcress -i "$scratch/experiments" -s "$chromosome" -m 2 -p FALSE 2> /dev/null > "$scratch/products" || true
# "ipcress: 20:filter(unmasked) top_123 215 A 31999870 0 B 32000065 0 forward": the id, the product's
# length and its first base (0-based) are fields 3, 4 and 6.
awk -v sites="$sites" '
FILENAME == ARGV[1] { split($1, id, "_"); pairs[id[2]] = 1; if (id[1] == "cand") candidates[id[2], id[3]] = 1; next }
$1 == "ipcress:" { split($3, id, "_"); key = id[1] == "cand" ? id[2] SUBSEP id[3] : id[1] SUBSEP id[2]
                   products[key]++; if ($6 + 1 <= id[2] && id[2] <= $6 + $4) spanning[key] = 1 }
END {
    for (key in candidates) {
        split(key, part, SUBSEP)
        if (products[key] == 1 && spanning[key]) reachable[part[1]] = 1
    }
    for (site in pairs) {
        total++
        reachable_sites += (site in reachable)
        for (k = 1; k <= 2; k++) {
            kind = k == 1 ? "top" : "first"
            ok[kind, site] = products[kind, site] == 1 && spanning[kind, site]
            specific[kind] += ok[kind, site]
        }
        worse += ok["first", site] && !ok["top", site]
        if (!ok["top", site])
            failed = failed sprintf(" %s (%d products)", site, products["top", site])
    }
    printf "%d random chromosome 20 sites, %d with pairs; ipcress: at most 2 mismatches a primer, products up to 3,000 bases\n", sites, total
    printf "top-ranked pair makes one product, at the SNP:  %d of %d (%.0f%%)\n", specific["top"], total, 100 * specific["top"] / total
    printf "Primer3 first pair makes one product, at the SNP: %d of %d (%.0f%%)\n", specific["first"], total, 100 * specific["first"] / total
    printf "some ranked pair makes one product, at the SNP: %d of %d (%.0f%%): the most any ranking can reach\n", reachable_sites, total, 100 * reachable_sites / total
    printf "sites where the top-ranked pair is worse than Primer3 first: %d\n", worse
    printf "sites where the top-ranked pair is not specific:%s\n", failed
}' "$scratch/experiments" "$scratch/products"

# Sites by the design steps they needed (0: the design does not widen), and the median seconds of their runs.
sort -k2,2n -k3,3n "$scratch/runs" | awk '
function report() { if (count) printf "%s: %d sites, median run %.1f s\n",
                                   step ? "design step " step : "no pair, or a design that does not widen", count,
                                   count % 2 ? times[(count + 1) / 2] : (times[count / 2] + times[count / 2 + 1]) / 2 }
$2 != step { report(); step = $2; count = 0 }
{ times[++count] = $3; unspecific += $4 }
END { report(); printf "sites whose widest step has no specific pair: %d\n", unspecific }'
