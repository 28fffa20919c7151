#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang and runs each in turn for SECONDS, one line per harness.
# A finding is kept in fuzz/cases/<harness>/; once fixed it stays there as a test case that `make test`
# replays. Usage: fuzz.sh BUILD_DIR SECONDS JOBS [HARNESS...] (all harnesses when none is named)
set -uo pipefail
[ $# -ge 3 ] || { echo "usage: $0 BUILD_DIR SECONDS JOBS [HARNESS...]" >&2; exit 2; }
build=$1
seconds=$2
jobs=$3
shift 3
only=" $* "
root=$(cd "$(dirname "$0")/.." && pwd)

CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORLEN_FUZZ=ON >/dev/null ||
    exit 1
cmake --build "$build" --target fuzz-harnesses -j "$jobs" >"$build/fuzz-build.log" 2>&1 ||
    { tail -n 30 "$build/fuzz-build.log"; exit 1; }

mkdir -p "$build/fuzz-logs" "$build/fuzz-corpus"
found=0
for source in "$root"/fuzz/*_fuzzer.cpp; do
    harness=$(basename "$source" .cpp)
    name=${harness%_fuzzer}
    [ "$only" = "  " ] || [[ "$only" == *" $name "* ]] || continue
    cases="$root/fuzz/cases/$name"
    work="$build/fuzz-corpus/$name"
    log="$build/fuzz-logs/$name.log"
    mkdir -p "$cases" "$work"
    before=$(ls "$cases" | wc -l)
    inputs=("$work" "$root/fuzz/corpus/$name")
    [ "$before" -gt 0 ] && inputs+=("$cases")
    # New inputs go to the first folder, the growing corpus in the build folder; stdout and stderr of the
    # code under test are closed (libFuzzer keeps its own output and the sanitizers' reports).
    "$build/bin/$harness" -max_total_time="$seconds" -timeout=25 -close_fd_mask=3 -print_final_stats=1 \
        -artifact_prefix="$cases/" "${inputs[@]}" >"$log" 2>&1
    status=$?
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    progress=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
    coverage=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$progress")
    features=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$progress")
    corpus=$(ls "$work" | wc -l)
    new=$(($(ls "$cases" | wc -l) - before))
    if [ "$new" -gt 0 ] || [ "$status" -ne 0 ]; then
        found=1
        findings="$new finding(s) in fuzz/cases/$name (exit $status, see $log)"
    else
        findings="no finding"
    fi
    rmdir "$cases" 2>/dev/null
    printf '%-15s %10s executions, coverage %5s edges (%s features), corpus %s, %s\n' \
        "$name:" "${executions:-?}" "${coverage:-?}" "${features:-?}" "$corpus" "$findings"
done
exit $found
