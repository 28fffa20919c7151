# Sourced by the benchmarks that run quorlen-cli in the demo: reads [BUILDDIR [ROUNDS [PAIRS]]], checks the
# demo, makes a scratch folder $calls (removed at exit), sets cli to quorlen-cli with the pairs asked and
# defines now and timed.
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-5}
pairs=${3:-}
work=$root/demo
[ -f "$work/quorlen.conf" ] || { echo "run 'make demo' first" >&2; exit 1; }
calls=$(mktemp -d)
trap 'rm -rf "$calls"' EXIT

# A setting of the demo's quorlen.conf.
setting() { sed -n "s/^$1=//p" "$work/quorlen.conf"; }
now() { date +%s%N; }
# Runs a command, output dropped, and adds "NAME nanoseconds" to $calls/times.
timed() {
    local name=$1
    shift
    local start
    start=$(now)
    "$@" > /dev/null
    echo "$name $(($(now) - start))" >> "$calls/times"
}

cli=("$build/bin/quorlen-cli")
if [ -n "$pairs" ]; then
    sed "s/^PRIMER_NUM_RETURN=.*/PRIMER_NUM_RETURN=$pairs/" "$work/$(setting CORE_PRIMER3_CONSTRAINTS)" \
        > "$calls/primer3.conf"
    cli+=(-CORE_PRIMER3_CONSTRAINTS "$calls/primer3.conf")
fi
