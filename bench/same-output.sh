#!/usr/bin/env bash
# Shows that a change keeps what the programs write byte for byte: builds BASE (a git revision, default
# HEAD) beside the working tree's build, runs both on the same inputs in working directories of their own,
# and compares standard output, standard error, the pairs export and the batch's tables case by case.
# Cases: the demo's chromosome 20 SNP, lambda runs (ranking on and off, sort and hit-bar keys, echo flags,
# refused settings, a SNP past the end) and a small quorlen-batch run.
# Usage: same-output.sh [BASE [BUILDDIR]]   Exit status 1 when any case differs.
# SAME_OUTPUT_NEW_SETTINGS="KEY=VALUE;KEY=VALUE" sets keys in the working tree's side only, e.g.
# "CORE_DESIGN WIDEN=NO" to show that a new feature switched off changes nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
base=${1:-HEAD}
build=$(realpath -m "${2:-$root/build}")
chromosome=/usr/share/doc/vt/examples/ref/20.fa.gz
lambda=/usr/share/doc/bowtie2/examples/reference/lambda_virus.fa.gz
programs=(quorlen-cli quorlen-batch quorlen-primer3-v1 quorlen-blastall quorlen-scorer)
# The base revision's tree and build are kept beside the working tree's builds, so a second comparison
# with the same base builds nothing again.
base_commit=$(git -C "$root" rev-parse --verify "$base^{commit}")
base_tree=$root/build-same-output/$base_commit/tree
base_build=$root/build-same-output/$base_commit/build
scratch=$(mktemp -d)
# SAME_OUTPUT_KEEP=1 keeps the working directories, to look at a difference.
trap '[ -n "${SAME_OUTPUT_KEEP:-}" ] && echo "kept in $scratch" || rm -rf "$scratch"' EXIT

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
build_programs() {
    cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
    cmake --build "$2" -j "$(nproc)" --target "${programs[@]}" >/dev/null
}

echo "building $base and the working tree ..."
if [ ! -d "$base_tree" ]; then
    mkdir -p "$base_tree"
    git -C "$root" archive "$base_commit" | tar -x -C "$base_tree"
fi
build_programs "$base_tree" "$base_build"
build_programs "$root" "$build"

# Each side has databases of its own: a side sharing the other's would find its indexes built and leave out
# the lines that say so.
for side in base new; do
    mkdir -p "$scratch/db-$side"
    zcat "$chromosome" > "$scratch/db-$side/20.fa"
    zcat "$lambda" > "$scratch/db-$side/lambda.fa"
done

# One working directory a side, laid out by that side's own script.
layout() { # SIDE TREE BUILD
    local work=$scratch/$1
    "$2/scripts/prepare-workdir.sh" "$work" "$3/bin" >/dev/null
    rmdir "$work/db" && ln -s "$scratch/db-$1" "$work/db"
    if [ "$1" = new ] && [ -n "${SAME_OUTPUT_NEW_SETTINGS:-}" ]; then
        local setting
        while IFS= read -r -d ';' setting; do
            grep -v "^${setting%%=*}=" "$work/quorlen.conf" > "$work/quorlen.conf.new" || true
            echo "$setting" >> "$work/quorlen.conf.new"
            mv "$work/quorlen.conf.new" "$work/quorlen.conf"
        done <<< "$SAME_OUTPUT_NEW_SETTINGS;"
    fi
    printf 'a\tgi|9626243|ref|NC_001416.1|\t5000\nb\tgi|9626243|ref|NC_001416.1|\t20000\nc\tgi|9626243|ref|NC_001416.1|\t48400\n' > "$work/snps.tsv"
}
layout base "$base_tree" "$base_build"
layout new "$root" "$build"

# NAME ARGUMENTS...: one quorlen-cli run on both sides; its outputs are kept under the case's name.
cases=()
cli_case() {
    local name=$1
    shift
    cases+=("$name")
    for side in base new; do
        (cd "$scratch/$side" && rm -f pairs.tsv &&
            { bin/quorlen-cli "$@" > "$name.out" 2> "$name.err"; echo "exit $?" >> "$name.err"; } &&
            { [ ! -e pairs.tsv ] || mv pairs.tsv "$name.pairs.tsv"; })
    done
}
lambda_run=("-CORE_BLAST_CONTIG FILENAME" lambda.fa -CORE_SNP_LOC)
cli_case demo
cli_case lambda-ranked "${lambda_run[@]}" 20000
cli_case lambda-unranked "${lambda_run[@]}" 9000 "-CORE_PCR_RANK BY PRODUCTS" NO "-CORE_PCR_EXPORT TSV" ""
cli_case lambda-keys "${lambda_run[@]}" 30000 "-CONSOLE_SORT KEY" GAPONLY "-CONSOLE_HITBAR KEY" ""
cli_case lambda-echo "${lambda_run[@]}" 12000 "-CONSOLE_SHOW FED SEQUENCE" YES \
    "-CONSOLE_SHOW PRIMER ADAPTOR RESULT" YES "-CONSOLE_SHOW BLAST ADAPTOR RESULT" YES
cli_case lambda-no-sort "${lambda_run[@]}" 40000 "-CONSOLE_SORT KEY" ""
cli_case lambda-bad-number "${lambda_run[@]}" 20x
cli_case lambda-bad-product "${lambda_run[@]}" 20000 -CORE_PCR_MISMATCHES 4x
cli_case lambda-past-end "${lambda_run[@]}" 60000
cli_case lambda-own-contig "${lambda_run[@]}" 100 "-CORE_SNP_CONTIG PATH" db/lambda.fa "-CORE_GARANTEE SIZE" 20

cases+=(batch)
for side in base new; do
    (cd "$scratch/$side" && {
        # One SNP at a time: its progress lines come in the order the SNPs end.
        bin/quorlen-batch -j 1 -g db/lambda.fa -o batch snps.tsv > batch.out 2> raw-batch.err
        echo "exit $?" >> raw-batch.err
        # Its progress lines tell times and its last line the folder, which differ from side to side.
        sed -e 's/ ([0-9hms]*\(, about [0-9hms]* left\)\?)$//' -e "s#$scratch/$side/##g" raw-batch.err > batch.err
    } && cp batch/pairs.tsv batch.pairs.tsv && cp batch/summary.tsv batch.summary.tsv) || true
done

differ=0
for name in "${cases[@]}"; do
    verdict=same
    for file in "$scratch/base/$name".*; do
        other=$scratch/new/${file##*/}
        if ! cmp -s "$file" "$other"; then
            verdict="differs in ${file##*/}"
            diff "$file" "$other" | head -5 | sed 's/^/    /' || true
        fi
    done
    [ "$verdict" = same ] || differ=1
    printf '%-20s %s (%s)\n' "$name" "$verdict" "$(cd "$scratch/base" && ls "$name".* | tr '\n' ' ')"
done
exit $differ
