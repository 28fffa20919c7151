#!/usr/bin/env bash
# Runs quorlen-cli on a SNP of human chromosome 20 (GRCh37), which is both the contig and the BLAST database.
# Usage: demo.sh BUILDDIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
workdir=$root/demo
chromosome=/usr/share/doc/vt/examples/ref/20.fa.gz

"$root/scripts/prepare-workdir.sh" "$workdir" "$build/bin"
if [ ! -s "$workdir/db/20.fa" ]; then
    echo "Unpacking chromosome 20 from $chromosome ..."
    zcat "$chromosome" > "$workdir/db/20.fa.part"
    mv "$workdir/db/20.fa.part" "$workdir/db/20.fa"
fi
cd "$workdir"
echo "Running quorlen-cli in $workdir (the first run also indexes chromosome 20 for BLAST)"
bin/quorlen-cli
