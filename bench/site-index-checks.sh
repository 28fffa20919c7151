#!/usr/bin/env bash
# What the site index's checks cost a design, measured side by side in one run: quorlen-cli of this tree
# against quorlen-cli of BASE, a revision without them (by default where this branch left main), alternating,
# at the demo's SNP (a unique chromosome 20 site), each with an index of its own beside a copy of the demo's
# database in a scratch folder. The checks: the database's stat, the manifest's hash and its comparison with
# the database's records, and each chunk's hash before it is read. BASE's tree and build are kept in
# build-bench-base/, so a second measure builds nothing again.
# Needs the demo working directory (make demo). Usage: bench/site-index-checks.sh [BUILDDIR [ROUNDS [PAIRS [BASE]]]]
set -euo pipefail
source "$(dirname "$0")/demo-run.sh"

base=${4:-$(git -C "$root" merge-base HEAD main)}
base_commit=$(git -C "$root" rev-parse --verify "$base^{commit}")
base_tree=$root/build-bench-base/$base_commit/tree
base_build=$root/build-bench-base/$base_commit/build
echo "building quorlen-cli of $base_commit ..."
if [ ! -d "$base_tree" ]; then
    mkdir -p "$base_tree"
    git -C "$root" archive "$base_commit" | tar -x -C "$base_tree"
fi
cmake -S "$base_tree" -B "$base_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$base_build" -j "$(nproc)" --target quorlen-cli > /dev/null

cd "$work"
database=$(setting "CORE_BLAST_DATABASE PATH")
contig=$(setting "CORE_BLAST_CONTIG FILENAME")
snp=32000000
# The database and its BLAST files, times kept so that neither side rebuilds them; the index is each side's.
for side in checks base; do
    mkdir -p "$calls/$side"
    for file in "$database/$contig" "$database/$contig".fai "$database/$contig".n*; do
        cp -p "$file" "$calls/$side/"
    done
done

# A design by one side's quorlen-cli at the SNP with its own database folder; its peak memory goes to a file.
design() {
    local side=$1 program=$2
    /usr/bin/time -f "%M" -o "$calls/$side.kb" "$program" "${cli[@]:1}" -"CORE_BLAST_DATABASE PATH" "$calls/$side" \
        -CORE_SNP_LOC "$snp" > /dev/null 2>> "$calls/$side.err"
    echo "$side-kb $(cat "$calls/$side.kb")" >> "$calls/memory"
}
# The first run of each side builds its index, untimed.
design checks "$build/bin/quorlen-cli"
design base "$base_build/bin/quorlen-cli"
: > "$calls/memory"
# Each side goes first in every other round, so that neither always follows the other.
for ((round = 0; round < rounds; round++)); do
    if ((round % 2 == 0)); then
        timed checks design checks "$build/bin/quorlen-cli"
        timed base design base "$base_build/bin/quorlen-cli"
    else
        timed base design base "$base_build/bin/quorlen-cli"
        timed checks design checks "$build/bin/quorlen-cli"
    fi
done

cat "$calls/memory" >> "$calls/times"
awk -v rounds="$rounds" -v snp="$snp" -v base="${base_commit:0:10}" "$(cat "$root/bench/median.awk")"'
{ value[$1, ++count[$1]] = $2 }
function med(name,    i, v) { for (i = 1; i <= count[name]; i++) v[i] = value[name, i]; return median(v, count[name]) }
END {
    for (i = 1; i <= count["base"]; i++) ratio[i] = value["checks", i] / value["base", i]
    printf "a design at SNP %d of chromosome 20 (site index), medians of %d interleaved rounds\n", snp, rounds
    printf "with the checks %.3f s, without them (%s) %.3f s: ratio %.3f\n", med("checks") / 1e9, base, med("base") / 1e9, median(ratio, count["base"])
    printf "peak memory of quorlen-cli: with the checks %.0f MB, without %.0f MB\n", med("checks-kb") / 1024, med("base-kb") / 1024
}' "$calls/times"
