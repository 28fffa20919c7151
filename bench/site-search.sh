#!/usr/bin/env bash
# The search for where primers bind, measured side by side in one run on the demo: whole quorlen-cli runs
# with the site index (CORE_PCR_SEARCH ENGINE=INDEX) against runs with BLAST's search (BLAST), alternating,
# at the demo's SNP and at a second chromosome 20 SNP; everything else in a run is the same, so the
# difference is the search. First, once, the index is built afresh with its time, peak memory and size, and
# each engine's binding sites are compared primer by primer.
# Needs the demo working directory (make demo). Usage: bench/site-search.sh [BUILDDIR [ROUNDS [PAIRS]]]
set -euo pipefail
source "$(dirname "$0")/demo-run.sh"

cd "$work"
database=$(setting "CORE_BLAST_DATABASE PATH")/$(setting "CORE_BLAST_CONTIG FILENAME")
snps=(32000000 40235218)

rm -f "$database.sites" "$database.sites".[0-9]*
/usr/bin/time -f "%e %M" -o "$calls/build" "$build/bin/quorlen-batch" --index > /dev/null 2>&1
read -r build_seconds build_kb < "$calls/build"
index_bytes=$(cat "$database.sites".[0-9]* | wc -c)
bases=$(grep -v '^>' "$database" | tr -d '\n\r' | wc -c)

# A run with the engine at the SNP; its notices (primers past the site limit) go to a file.
engine() {
    "${cli[@]}" -"CORE_PCR_SEARCH ENGINE" "$1" -CORE_SNP_LOC "$2" -"CORE_PCR_EXPORT TSV" "$calls/$1-$2.tsv" 2>> "$calls/notices"
}
# Each primer of an export with its binding sites, one "sequence count" a line.
sites_of() { awk -F'\t' 'NR > 1 { print $3, $12; print $5, $13 }' "$1" | sort -u; }
for snp in "${snps[@]}"; do
    for name in INDEX BLAST; do engine "$name" "$snp" > /dev/null; done
    join <(sites_of "$calls/INDEX-$snp.tsv") <(sites_of "$calls/BLAST-$snp.tsv") |
        awk -v snp="$snp" '{ n++; index_sites += $2; blast_sites += $3; more += $2 > $3; fewer += $2 < $3 }
            END { printf "SNP %s: %d primers, binding sites %d with the index, %d with BLAST; the index finds more for %d, fewer for %d\n", snp, n, index_sites, blast_sites, more, fewer }'
done

for ((round = 0; round < rounds; round++)); do
    for snp in "${snps[@]}"; do
        timed "index-$snp" engine INDEX "$snp"
        timed "blast-$snp" engine BLAST "$snp"
    done
done

awk -v rounds="$rounds" -v seconds="$build_seconds" -v kb="$build_kb" -v bytes="$index_bytes" -v bases="$bases" \
    "$(cat "$root/bench/median.awk")"'
{ time[$1, ++count[$1]] = $2; if ($1 ~ /^blast-/) { snp = substr($1, 7); r = count[$1]; ratio[snp, r] = time["index-" snp, r] / $2; snps[snp] = 1 } }
function med(name,    i, v) { for (i = 1; i <= count[name]; i++) v[i] = time[name, i]; return median(v, count[name]) / 1e9 }
END {
    printf "index of %d bases: built in %.1f s, peak memory %.0f MB (%.1f bytes a base), %.1f MB on disk (%.2f bytes a base)\n", bases, seconds, kb / 1024, kb * 1024 / bases, bytes / 1e6, bytes / bases
    printf "whole quorlen-cli runs, medians of %d interleaved rounds\n", rounds
    for (snp in snps) {
        for (i = 1; i <= count["blast-" snp]; i++) v[i] = ratio[snp, i]
        printf "SNP %s: index %.3f s, BLAST %.3f s, ratio index / BLAST %.2f\n", snp, med("index-" snp), med("blast-" snp), median(v, count["blast-" snp])
    }
}' "$calls/times"
