# Sourced by the benchmarks that design at random chromosome 20 sites in the demo: reads [BUILDDIR [COUNT
# [SEED]]] into build, count (default default_count, set before sourcing) and seed, checks the demo, makes
# a scratch folder $scratch (removed at exit), enters the demo and sets chromosome (the BLAST database's
# FASTA) and setting, which reads a key of the demo's quorlen.conf; demo_copy lays out a working directory
# of the demo's with other settings. BENCH_SETTINGS="KEY=VALUE;KEY=VALUE" runs the benchmark in such a copy.
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
count=${2:-$default_count}
seed=${3:-20261213}
work=$root/demo
[ -f "$work/quorlen.conf" ] || { echo "run 'make demo' first" >&2; exit 1; }
# demo_copy DIR "KEY=VALUE;KEY=VALUE": a working directory at DIR like the demo's, sharing its databases (and
# their indexes), with those keys set.
demo_copy() {
    local dir=$1 setting
    mkdir -p "$dir"
    tar -c -C "$work" --exclude=./db --exclude=./setup.log . | tar -x -C "$dir"
    ln -s "$work/db" "$dir/db"
    while IFS= read -r -d ';' setting; do
        [ -n "$setting" ] || continue
        grep -v "^${setting%%=*}=" "$dir/quorlen.conf" > "$dir/quorlen.conf.new" || true
        echo "$setting" >> "$dir/quorlen.conf.new"
        mv "$dir/quorlen.conf.new" "$dir/quorlen.conf"
    done <<< "$2;"
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$work"
if [ -n "${BENCH_SETTINGS:-}" ]; then
    demo_copy "$scratch/settings" "$BENCH_SETTINGS"
    cd "$scratch/settings"
fi
setting() { sed -n "s/^$1=//p" quorlen.conf; }
chromosome=$(setting "CORE_BLAST_DATABASE PATH")/$(setting "CORE_BLAST_CONTIG FILENAME")

# count random positions of the chromosome, away from its ends, one a line; the same for the same seed.
random_sites() {
    local length
    length=$(awk 'NR > 1 { n += length($0) } END { print n }' "$chromosome")
    awk -v n="$count" -v seed="$seed" -v bases="$length" \
        'BEGIN { srand(seed); for (i = 0; i < n; i++) printf "%d\n", 100000 + int(rand() * (bases - 200000)) }'
}
