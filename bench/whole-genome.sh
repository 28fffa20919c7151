#!/usr/bin/env bash
# What a whole genome costs a design, against chromosome 20 alone: one design at 3 unique and 3 repeat sites
# of chromosome 20, with the demo's settings, once against chromosome 20 as the database and once against a
# 1 Gb stand-in genome (chromosome 20 and 15 shuffled, half reverse-complemented, 12%-changed copies of its
# 10 kb blocks: bench/standin_genome.cpp, seeded), in turn, ROUNDS times. It prints per site the median
# time of each, their ratio (median of the rounds' ratios), the peak memory of the whole process tree, and
# how much of a run is not blastn's (every blastn call is timed by a wrapper put first in PATH), and
# blastn's time against the stand-in over the whole design's against chromosome 20: the least the ratio
# could be were everything but blastn free (blastn's calls in a design run one after another).
# The first design against each database is not counted: it builds what the database needs on first use.
# Needs the demo working directory (make demo) and the bench programs:
#   cmake --build build --target standin_genome tree_peak
# Usage: bench/whole-genome.sh [BUILDDIR [ROUNDS [-KEY VALUE ...]]]  (the pairs go to every design;
# STANDIN_COPIES=N makes a smaller stand-in, for trying the script)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-2}
shift $(($# < 2 ? $# : 2))
extra=("$@")
work=$root/demo
[ -f "$work/quorlen.conf" ] || { echo "run 'make demo' first" >&2; exit 1; }
for program in standin_genome tree_peak; do
    [ -x "$build/bin/$program" ] ||
        { echo "build $program first: cmake --build $build --target $program" >&2; exit 1; }
done
real_blastn=$(command -v blastn) || { echo "blastn is missing: run scripts/install-deps.sh" >&2; exit 1; }

unique_sites="18000000 41000000 58000000"
repeat_sites="5801826 25358623 32009224"
copies=${STANDIN_COPIES:-15}
seed=20261213

cd "$work"
setting() { sed -n "s/^$1=//p" quorlen.conf; }
database_dir=$(setting "CORE_BLAST_DATABASE PATH")
chromosome_name=$(setting "CORE_BLAST_CONTIG FILENAME")
standin_name=standin-$copies-$seed.fa
if [ ! -s "$database_dir/$standin_name" ]; then
    echo "writing the stand-in genome $database_dir/$standin_name" >&2
    "$build/bin/standin_genome" "$database_dir/$chromosome_name" "$copies" "$seed" \
        > "$database_dir/$standin_name.part"
    mv "$database_dir/$standin_name.part" "$database_dir/$standin_name"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/wrap"
cat > "$scratch/wrap/blastn" << EOF
#!/bin/sh
start=\$(date +%s%N)
"$real_blastn" "\$@"
status=\$?
echo \$(( (\$(date +%s%N) - start) / 1000000 )) >> "$scratch/blastn.ms"
exit \$status
EOF
chmod +x "$scratch/wrap/blastn"

now() { date +%s%N; }

# One design: prints "milliseconds peak_kB blastn_milliseconds".
design() {
    local database=$1 site=$2 start end
    : > "$scratch/blastn.ms"
    start=$(now)
    PATH="$scratch/wrap:$PATH" "$build/bin/tree_peak" "$scratch/peak" \
        "$build/bin/quorlen-cli" "$database_dir/$chromosome_name" "$database" "$site" "${extra[@]}" > "$scratch/out" 2> "$scratch/err" ||
        { echo "the design at $site against $database failed:" >&2; cat "$scratch/err" >&2; exit 1; }
    end=$(now)
    echo "$(((end - start) / 1000000)) $(cat "$scratch/peak") $(awk '{ s += $1 } END { print s + 0 }' "$scratch/blastn.ms")"
}

echo "chromosome 20: $database_dir/$chromosome_name; stand-in: $database_dir/$standin_name ($(du -m "$database_dir/$standin_name" | cut -f1) MB of FASTA)"
for database in "$chromosome_name" "$standin_name"; do
    echo "first design against $database (not counted): $(design "$database" 18000000 | cut -d' ' -f1) ms" >&2
done
for round in $(seq "$rounds"); do
    for site in $unique_sites $repeat_sites; do
        kind=unique
        case " $repeat_sites " in *" $site "*) kind=repeat ;; esac
        echo "$kind $site chr20 $(design "$chromosome_name" "$site")" >> "$scratch/runs"
        echo "$kind $site standin $(design "$standin_name" "$site")" >> "$scratch/runs"
    done
    echo "round $round of $rounds done" >&2
done

cat > "$scratch/summary.awk" << 'SUMMARY'
function med(list,   n, values) { n = split(list, values, " "); return median(values, n) }
{ key = $1 " " $2; kinds[key] = $1; sites[key] = $2
  time[key, $3] = time[key, $3] " " $4
  if ($5 > peak[key, $3]) peak[key, $3] = $5
  outside[key, $3] = outside[key, $3] " " ($4 - $6) / $4
  if ($3 == "chr20") pending[key] = $4
  else { ratio[key] = ratio[key] " " $4 / pending[key]; floor[key] = floor[key] " " $6 / pending[key] } }
END {
  printf "%-7s %9s %10s %10s %7s %10s %10s %14s %14s\n", "site", "position", "chr20 s", "stand-in s", "ratio",
         "chr20 MB", "stand-in MB", "not blastn", "blastn floor"
  for (key in kinds) order[++n] = key
  for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++)
    if (kinds[order[j]] > kinds[order[i]] || (kinds[order[j]] == kinds[order[i]] && sites[order[j]] + 0 < sites[order[i]] + 0)) {
      t = order[i]; order[i] = order[j]; order[j] = t }
  for (i = 1; i <= n; i++) {
    key = order[i]; r = med(ratio[key])
    b = med(floor[key])
    printf "%-7s %9d %10.2f %10.2f %7.2f %10.0f %10.0f %13.0f%% %14.2f\n", kinds[key], sites[key],
           med(time[key, "chr20"]) / 1000, med(time[key, "standin"]) / 1000, r,
           peak[key, "chr20"] / 1024, peak[key, "standin"] / 1024, 100 * med(outside[key, "standin"]), b
    if (r > worst[kinds[key]]) worst[kinds[key]] = r
    if (b > worstFloor[kinds[key]]) worstFloor[kinds[key]] = b
    if (peak[key, "standin"] > top) top = peak[key, "standin"]
    if (kinds[key] == "repeat" && med(outside[key, "standin"]) > outsideTop) outsideTop = med(outside[key, "standin"])
  }
  printf "\nworst ratio stand-in / chr20: unique sites %.2f (goal at most 1.5), repeat sites %.2f (goal at most 3)\n",
         worst["unique"], worst["repeat"]
  printf "blastn alone against the stand-in / the whole design against chr20 (the least ratio, were all else free): unique sites up to %.2f, repeat sites up to %.2f\n",
         worstFloor["unique"], worstFloor["repeat"]
  printf "peak memory against the stand-in: %.2f GB (goal at most 1.5)\n", top / 1048576
  printf "largest share of a repeat-site run outside blastn against the stand-in: %.0f%% (goal at most 25%%)\n", 100 * outsideTop
  printf "(%d rounds, medians)\n", rounds
}
SUMMARY
awk -v rounds="$rounds" -f "$root/bench/median.awk" -f "$scratch/summary.awk" "$scratch/runs"
