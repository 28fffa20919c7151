#!/usr/bin/env bash
# Runs quorlen-cli on a SNP of human chromosome 20 (GRCh37), which is both the contig and the BLAST database.
# Installs what is missing and builds only the programs the run needs, one line per step: the steps' own
# output goes to demo/setup.log and is shown only when a step fails.
# Usage: demo.sh [BUILDDIR [JOBS]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
jobs=${2:-$(nproc)}
workdir=$root/demo
chromosome=/usr/share/doc/vt/examples/ref/20.fa.gz
log=$workdir/setup.log

# One line saying what the step does; its output is appended to the log and shown if the step fails.
step() {
    local what=$1
    shift
    echo "$what ..."
    echo "== $what: $*" >> "$log"
    local start
    start=$(wc -l < "$log")
    if ! "$@" >> "$log" 2>&1; then
        echo "Failed: $what. Its output (all steps are in $log):" >&2
        tail -n "+$((start + 1))" "$log" >&2
        exit 1
    fi
}

unpack_chromosome() {
    zcat "$chromosome" > "$workdir/db/20.fa.part"
    mv "$workdir/db/20.fa.part" "$workdir/db/20.fa"
}

mkdir -p "$workdir"
: > "$log"
echo "Preparing the demo (the tools' own output goes to demo/setup.log)"
step "Installing the Debian packages that are missing" "$root/scripts/install-deps.sh"
step "Configuring the build in $build" cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
step "Building quorlen-cli, its Primer3 and BLAST layers and the scorer plug-in" \
    cmake --build "$build" -j "$jobs" --target quorlen-cli quorlen-primer3-v1 quorlen-blastall quorlen-scorer
step "Laying out the working directory demo/" "$root/scripts/prepare-workdir.sh" "$workdir" "$build/bin"
if [ ! -s "$workdir/db/20.fa" ]; then
    step "Unpacking chromosome 20 from $chromosome" unpack_chromosome
fi
cd "$workdir"
echo "Running quorlen-cli in demo/ (its first run also indexes chromosome 20 for BLAST and for where primers bind)"
echo
exec bin/quorlen-cli
