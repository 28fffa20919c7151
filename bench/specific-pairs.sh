#!/usr/bin/env bash
# How often the top-ranked pair makes one PCR product, judged by an independent in-silico PCR: exonerate's
# ipcress (whole primer, at most 2 mismatches per primer, products up to 3,000 bases, every product kind:
# left-right, left-left, right-right). quorlen-cli designs at SITES random positions of chromosome 20
# (from SEED); for each site with pairs, the combination table's top pair and Primer3's own first pair
# count as specific when ipcress finds exactly one product and it spans the SNP.
# Needs the demo working directory (make demo). Usage: bench/specific-pairs.sh [BUILDDIR [SITES [SEED]]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
sites=${2:-50}
seed=${3:-20261213}
work=$root/demo
[ -f "$work/quorlen.conf" ] || { echo "run 'make demo' first" >&2; exit 1; }
command -v ipcress > /dev/null || { echo "ipcress is missing: run scripts/install-deps.sh" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$work"
setting() { sed -n "s/^$1=//p" quorlen.conf; }
chromosome=$(setting "CORE_BLAST_DATABASE PATH")/$(setting "CORE_BLAST_CONTIG FILENAME")
primer3_output=$(setting "CORE_PRIMER3_TEMP PATH")/output.txt
length=$(awk 'NR > 1 { n += length($0) } END { print n }' "$chromosome")

# Random sites away from the chromosome's ends; those in runs of N's get no pairs and are counted apart.
awk -v n="$sites" -v seed="$seed" -v bases="$length" \
    'BEGIN { srand(seed); for (i = 0; i < n; i++) printf "%d\n", 100000 + int(rand() * (bases - 200000)) }' \
    > "$scratch/sites"
while read -r site; do
    "$build/bin/quorlen-cli" "[rfb]" "$(setting "CORE_BLAST_CONTIG FILENAME")" "$site" > "$scratch/out" 2> /dev/null ||
        continue
    top=$(sed -n "s/^  \(left\|right\) primer: *5'-\([ACGTacgtNn]*\)-3'.*/\2/p" "$scratch/out" | paste -sd' ')
    first=$(sed -n 's/^PRIMER_\(LEFT\|RIGHT\)_0_SEQUENCE=//p' "$primer3_output" | paste -sd' ')
    [ -n "$top" ] && [ -n "$first" ] || continue
    echo "top_$site $top 1 3000" >> "$scratch/experiments"
    echo "first_$site $first 1 3000" >> "$scratch/experiments"
done < "$scratch/sites"
[ -s "$scratch/experiments" ] || { echo "no site gave pairs" >&2; exit 1; }

ipcress -i "$scratch/experiments" -s "$chromosome" -m 2 -p FALSE 2> /dev/null > "$scratch/products" || true
# "ipcress: 20:filter(unmasked) top_123 215 A 31999870 0 B 32000065 0 forward": the id, the product's
# length and its first base (0-based) are fields 3, 4 and 6.
awk -v sites="$sites" '
FILENAME == ARGV[1] { kind = substr($1, 1, index($1, "_") - 1); site = substr($1, index($1, "_") + 1)
                      designed[kind, site] = 1; pairs[site] = 1; next }
$1 == "ipcress:" { n = split($3, id, "_"); products[id[1], id[2]]++
                   if ($6 + 1 <= id[2] && id[2] <= $6 + $4) spanning[id[1], id[2]] = 1 }
END {
    for (site in pairs) {
        total++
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
    printf "sites where the top-ranked pair is worse than Primer3 first: %d\n", worse
    printf "sites where the top-ranked pair is not specific:%s\n", failed
}' "$scratch/experiments" "$scratch/products"
