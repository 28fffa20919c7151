#!/usr/bin/env bash
# Lays out a Quorlen working directory: settings, Primer3 settings, mode files, images, program links, temp
# folders.
# Usage: prepare-workdir.sh WORKDIR BINDIR   (existing settings files are kept, so edits survive)
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 WORKDIR BINDIR" >&2; exit 2; }
workdir=$1
bindir=$(cd "$2" && pwd)
data=$(cd "$(dirname "$0")/../data" && pwd)

mkdir -p "$workdir"/{plugin/temp,temp/primer3,temp/blast,db}
for file in quorlen.conf primer3.conf sort.modes hitbar.modes restriction-enzymes.tsv; do
    [ -e "$workdir/$file" ] || cp "$data/$file" "$workdir/$file"
done
[ -e "$workdir/pixmaps" ] || cp -r "$data/pixmaps" "$workdir/pixmaps"
ln -sfn "$bindir" "$workdir/bin"
