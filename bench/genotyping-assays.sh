#!/usr/bin/env bash
# The genotyping assays at random chromosome 20 SNPs, with the shipped settings. SITES positions of
# chromosome 20 (from SEED, printed) whose base is A, C, G or T become SNPs with that base as allele 1 and
# its transition (A<->G, C<->T) as allele 2. At each, quorlen-cli designs a PAIR, a KASP, a TAQMAN and a CAPS
# assay (CORE_ASSAY TYPE, CORE_SNP ALLELES, CORE_EXPORT JSON given as -KEY VALUE), each run timed. Prints:
# - PAIR: the sites with pairs, and those whose best pair makes exactly one product, the designed one;
# - KASP: the sites with an assay, and those whose best assay's (allele 1 primer, common primer) and
#   (allele 2 primer, common primer) each make exactly one product, the designed one;
# - TaqMan: the sites with an assay, those whose two probes carry their allele at the SNP with at least 3
#   bases of the probe on either side, and those whose pair makes exactly one product, the designed one;
# - CAPS: the sites with an enzyme whose fragments differ between the alleles;
# - the median per-site ratio of a KASP and of a TaqMan design's time to the PAIR design's at that site;
# and, for KASP and TaqMan, at how many of the assays Quorlen calls specific ipcress agrees, then the sites
# whose pair or assay ipcress finds not specific, with its product counts, and the runs that failed.
# Products are judged by exonerate's ipcress, not by Quorlen: the oligos' binding parts (the tails left
# out), at most 2 mismatches a primer, every product kind (left-right, left-left, right-right) up to the
# run's product size limit (the export's max_product_size). Allele 2's primer is judged on a copy of
# chromosome 20 with allele 2 at every site, so its product at its own site is found as the designed one
# and its mismatch at the SNP is not counted against it; the sites lie farther apart than the product size
# limit (CORE_PCR_MAX PRODUCT SIZE), so no site's changed base falls in another site's designed product.
# The four runs of a site follow one another in turn, PAIR first at one site and last at the next, so
# neither side always finds the machine's file cache warm; each starts from an empty search cache (its
# folder removed, untimed, before the run).
# Needs the demo working directory (make demo). Usage: bench/genotyping-assays.sh [BUILDDIR [SITES [SEED]]]
# or SITES=5 SEED=7 bench/genotyping-assays.sh (SITES 100 when not given).
set -euo pipefail
command -v ipcress > /dev/null || { echo "ipcress is missing: run scripts/install-deps.sh" >&2; exit 1; }
command -v python3 > /dev/null || { echo "python3 is missing: run scripts/install-deps.sh" >&2; exit 1; }
default_count=${SITES:-100}
set -- "${1:-}" "${2:-$default_count}" "${3:-${SEED:-}}"
source "$(dirname "$0")/chr20-sites.sh"
sites=$count
database=$(setting "CORE_BLAST_CONTIG FILENAME")
blast_dir=$(setting "CORE_BLAST_TEMP PATH")
apart=$(setting "CORE_PCR_MAX PRODUCT SIZE")
types=(PAIR KASP TAQMAN CAPS)
echo "designing ${types[*]} at $sites random chromosome 20 SNPs, seed $seed"

# walk_chromosome CHANGES GENOME: prints "position base" for each line "position [base]" of CHANGES, in
# position order, and when GENOME is named writes the chromosome there with each such base put in place.
walk_chromosome() {
    awk -v genome="$2" '
    BEGIN { k = 1 }
    NR == FNR { at[++n] = $1; to[n] = $2; next }
    /^>/ { if (genome != "") print > genome; next }
    {
        end = offset + length($0)
        for (; k <= n && at[k] <= end; k++) {
            i = at[k] - offset
            print at[k], toupper(substr($0, i, 1))
            if (to[k] != "") $0 = substr($0, 1, i - 1) to[k] substr($0, i + 1)
        }
        offset = end
        if (genome != "") print > genome
    }' <(sort -n -k1,1 "$1") "$chromosome"
}

# Three candidates a site: the first ones, in the order drawn, with a base and far enough from those kept.
count=$((sites * 3))
random_sites > "$scratch/candidates"
count=$sites
walk_chromosome "$scratch/candidates" "" > "$scratch/bases"
awk -v want="$sites" -v apart="$apart" '
BEGIN { transition["A"] = "G"; transition["G"] = "A"; transition["C"] = "T"; transition["T"] = "C" }
NR == FNR { base[$1] = $2; next }
kept < want && base[$1] in transition {
    for (i = 1; i <= kept; i++) if ($1 - site[i] <= apart && site[i] - $1 <= apart) next
    site[++kept] = $1
    print $1, base[$1], transition[base[$1]]
}' "$scratch/bases" "$scratch/candidates" > "$scratch/sites"
[ "$(wc -l < "$scratch/sites")" -eq "$sites" ] ||
    { echo "only $(wc -l < "$scratch/sites") of $sites sites found with a base, $apart bases apart" >&2; exit 1; }
awk '{ print $1, $3 }' "$scratch/sites" > "$scratch/changes"
walk_chromosome "$scratch/changes" "$scratch/allele2.fa" > /dev/null

mkdir "$scratch/designs"
: > "$scratch/runs"
: > "$scratch/failures"
turn=0
while read -r site base alt; do
    order=("${types[@]}")
    [ $((turn % 2)) -eq 0 ] || order=(CAPS TAQMAN KASP PAIR)
    turn=$((turn + 1))
    for type in "${order[@]}"; do
        design=$scratch/designs/$site.$type.json
        rm -rf "$blast_dir/search-cache"
        started=$(date +%s%N)
        if "$build/bin/quorlen-cli" "[rfb]" "$database" "$site" -"CORE_ASSAY TYPE" "$type" \
            -"CORE_SNP ALLELES" "$base/$alt" -"CORE_EXPORT JSON" "$design" < /dev/null > /dev/null 2> "$scratch/err"; then
            echo "$site $type $(($(date +%s%N) - started))" >> "$scratch/runs"
        else
            echo "  $site $type: $(tail -n 1 "$scratch/err")" >> "$scratch/failures"
            rm -f "$design"
        fi
    done
done < "$scratch/sites"

python3 "$root/bench/assay-designs.py" "$scratch/sites" "$scratch/designs" > "$scratch/facts"
# in_silico_pcr GENOME SEQUENCE: the products of that genome's experiments.
in_silico_pcr() {
    awk -v genome="$1" '$1 == "experiment" && $2 == genome { print $3, $4, $5, $6, $7 }' "$scratch/facts" \
        > "$scratch/$1.experiments"
    [ -s "$scratch/$1.experiments" ] || return 0
    if ! ipcress -i "$scratch/$1.experiments" -s "$2" -m 2 -p FALSE > "$scratch/$1.products" 2> "$scratch/ipcress.err" ||
        ! grep -q '^-- completed ipcress analysis' "$scratch/$1.products"; then
        echo "ipcress failed on $2: $(tail -n 1 "$scratch/ipcress.err")" >&2
        exit 1
    fi
    cat "$scratch/$1.products"
}
{ in_silico_pcr ref "$chromosome"; in_silico_pcr alt "$scratch/allele2.fa"; } > "$scratch/products"

# "ipcress: 20:filter(unmasked) KASP1_123_40_160 121 A 39 0 B 139 0 forward": the id, the product's length
# and its first base (from 0) are fields 3, 4 and 6; the id ends in the designed product's first and last base.
awk -v sites="$sites" -v seed="$seed" "$(cat "$root/bench/median.awk")"'
FILENAME == ARGV[1] && $1 == "experiment" { split($3, id, "_"); experiment[id[1], id[2]] = $3; next }
FILENAME == ARGV[1] && $1 == "design" { assay[$2, $3] = $4; called[$2, $3] = ($5 == 1); specific[$2] += ($5 == 1); probes[$2] += ($6 == 1)
                                        enzyme[$2] += ($7 == 1); assays[$2] += $4; next }
FILENAME == ARGV[2] && $1 == "ipcress:" { products[$3]++; split($3, id, "_")
                                          if ($6 + 1 == id[3] && $6 + $4 == id[4]) designed[$3] = 1; next }
FILENAME == ARGV[3] { took[$2, $1] = $3; runs[$2, ++ran[$2]] = $3; site[$1] = 1 }
function one(kind, where,    key) { key = experiment[kind, where]; return key != "" && products[key] == 1 && designed[key] }
function made(kind, where) { return products[experiment[kind, where]] + 0 }
function share(part, whole) { return sprintf("%d of %d (%.0f%%)", part, whole, whole ? 100 * part / whole : 0) }
function ratio(kind,    where, v, n) {
    for (where in site) if ((kind, where) in took && ("PAIR", where) in took) v[++n] = took[kind, where] / took["PAIR", where]
    return n ? sprintf("%.2f (%d sites)", median(v, n), n) : "none"
}
function seconds(kind,    i, v) { for (i = 1; i <= ran[kind]; i++) v[i] = runs[kind, i]; return ran[kind] ? median(v, ran[kind]) / 1e9 : 0 }
END {
    for (key in assay) {
        split(key, part, SUBSEP); kind = part[1]; where = part[2]
        if (!assay[key]) continue
        if (kind == "CAPS") continue
        ok = kind == "KASP" ? one("KASP1", where) && one("KASP2", where) : one(kind, where)
        good[kind] += ok
        agree[kind] += ok && called[key]
        if (!ok && kind == "KASP") failed[kind] = failed[kind] sprintf(" %s (%d/%d products)", where, made("KASP1", where), made("KASP2", where))
        else if (!ok) failed[kind] = failed[kind] sprintf(" %s (%d products)", where, made(kind, where))
    }
    printf "%d random chromosome 20 SNPs (seed %d), allele 2 the transition of the base; ipcress: at most 2 mismatches a primer, tails left out, products up to the run'"'"'s limit\n", sites, seed
    printf "PAIR:   pairs at %s; the best pair makes one product, the designed one: %s\n", share(assays["PAIR"], sites), share(good["PAIR"], assays["PAIR"])
    printf "KASP:   an assay at %s; (allele 1, common) and (allele 2, common) each make one product, the designed one: %s; Quorlen calls %d specific, ipcress agrees at %d of them\n", share(assays["KASP"], sites), share(good["KASP"], assays["KASP"]), specific["KASP"], agree["KASP"]
    printf "TaqMan: an assay at %s; both probes over the SNP, 3 bases in from either end: %s; the pair makes one product, the designed one: %s; Quorlen calls %d specific, ipcress agrees at %d of them\n", share(assays["TAQMAN"], sites), share(probes["TAQMAN"], assays["TAQMAN"]), share(good["TAQMAN"], assays["TAQMAN"]), specific["TAQMAN"], agree["TAQMAN"]
    printf "CAPS:   an enzyme that tells the alleles apart at %s\n", share(enzyme["CAPS"], sites)
    printf "time:   median run PAIR %.2f s, KASP %.2f s, TaqMan %.2f s, CAPS %.2f s\n", seconds("PAIR"), seconds("KASP"), seconds("TAQMAN"), seconds("CAPS")
    printf "time:   median per-site ratio KASP / PAIR %s, TaqMan / PAIR %s\n", ratio("KASP"), ratio("TAQMAN")
    printf "sites whose best pair is not specific by ipcress:%s\n", failed["PAIR"]
    printf "sites whose KASP assay is not specific by ipcress (allele 1/allele 2):%s\n", failed["KASP"]
    printf "sites whose TaqMan pair is not specific by ipcress:%s\n", failed["TAQMAN"]
}' "$scratch/facts" "$scratch/products" "$scratch/runs"
failures=$(wc -l < "$scratch/failures")
echo "runs that failed: $failures"
cat "$scratch/failures"
