#!/usr/bin/env bash
# Per-stage times for a repetitive (Alu-like) primer against chromosome 20, next to a unique one.
# Needs the demo working directory (make demo). Usage: bench/repetitive-primer.sh [BUILDDIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=$root/demo
[ -s "$work/db/20.fa.nsq" ] || [ -s "$work/db/20.fa.00.nsq" ] || { echo "run 'make demo' first" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$work"

now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }

for primer in CCCGAGTAGCTGGGATTACA $(grep -m1 '^PRIMER_LEFT_0_SEQUENCE=' temp/primer3/output.txt | cut -d= -f2); do
    printf '>primer\n%s' "$primer" > "$scratch/q.in"
    echo "primer $primer"
    t0=$(now)
    blastn -task blastn -reward 1 -penalty -3 -gapopen 5 -gapextend 2 -word_size 11 -evalue 10 \
        -query "$scratch/q.in" -db db/20.fa -outfmt "6 qstart qend sstart send qseq sseq" > "$scratch/direct.tsv"
    t1=$(now)
    "$build/bin/quorlen-blastall" -p blastn -i "$scratch/q.in" -o "$scratch/q.out" -d db/20.fa -m 5
    t2=$(now)
    "$build/bin/blast_report_bench" "$scratch/q.out" plugin/temp/hits.in
    t3=$(now)
    "$build/bin/quorlen-scorer" THREEPRIME:0:1.3 GAPONLY:1.25:0
    t4=$(now)
    echo "  blastn alone:            $(elapsed "$t0" "$t1") s ($(wc -l < "$scratch/direct.tsv") hits)"
    echo "  quorlen-blastall layer:  $(elapsed "$t1" "$t2") s"
    echo "  scorer plug-in:          $(elapsed "$t3" "$t4") s"
    echo "  default sort key:        $(grep '^THREEPRIME=' "$(grep '^CORE_PLUGIN_TEMP OUT=' quorlen.conf | cut -d= -f2)")"
done
