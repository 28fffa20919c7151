#!/usr/bin/env bash
# Wall time of the demo's quorlen-cli run against the same primer3_core and blastn calls made directly.
# A first, untimed run records the tool calls through wrappers on PATH; the timed runs are clean (no
# wrappers) and alternate with the direct calls, so the machine's load falls on both alike.
# PAIRS asks Primer3 for that many pairs instead of the demo's own number, for more distinct primers.
# Needs the demo working directory (make demo). Usage: bench/demo-overhead.sh [BUILDDIR [ROUNDS [PAIRS]]]
set -euo pipefail
source "$(dirname "$0")/demo-run.sh"

# Wrappers ahead of the real tools on PATH keep a copy of each call (its arguments and its input files),
# so the calls can be made again directly afterwards.
real_primer3=$(command -v primer3_core)
real_blastn=$(command -v blastn)
mkdir "$calls/wrappers"
cat > "$calls/wrappers/primer3_core" <<WRAPPER
#!/usr/bin/env bash
n=\$(ls "$calls" | grep -c '^p3\.' || true)
tee "$calls/p3.\$n.in" | "$real_primer3" "\$@"
WRAPPER
cat > "$calls/wrappers/blastn" <<WRAPPER
#!/usr/bin/env bash
n=\$(ls "$calls" | grep -c '^blastn\.' || true)
args=() previous=""
for arg in "\$@"; do
    case "\$previous" in
        -query) cp "\$arg" "$calls/query.\$n"; args+=("$calls/query.\$n") ;;
        -out) args+=("$calls/replay.xml") ;;
        *) args+=("\$arg") ;;
    esac
    previous=\$arg
done
printf '%q ' "\${args[@]}" > "$calls/blastn.\$n"
exec "$real_blastn" "\$@"
WRAPPER
chmod +x "$calls/wrappers/primer3_core" "$calls/wrappers/blastn"

cd "$work"
# Each primer searched by its own blastn, as the direct calls are (bench/batch-search.sh times the batch).
cli+=(-"CORE_BLAST_BATCH SEARCH" NO)
PATH="$calls/wrappers:$PATH" "${cli[@]}" > /dev/null
searches=$(ls "$calls" | grep -c '^blastn\.')

direct_calls() {
    for input in "$calls"/p3.*.in; do
        "$real_primer3" --strict_tags --default_version=1 < "$input" > /dev/null
    done
    for call in "$calls"/blastn.*; do
        eval "\"$real_blastn\" $(cat "$call")"
    done
}

for ((round = 0; round < rounds; round++)); do
    start=$(now)
    "${cli[@]}" > /dev/null
    echo "cli $(( $(now) - start ))" >> "$calls/times"
    start=$(now)
    direct_calls
    echo "tools $(( $(now) - start ))" >> "$calls/times"
done

awk -v n="$searches" -v rounds="$rounds" "$(cat "$root/bench/median.awk")"'
$1 == "cli" { cli[++c] = $2 }
$1 == "tools" { tools[++t] = $2; ratio[t] = cli[t] / $2 }
END {
    printf "demo run, %d blastn searches; medians of %d interleaved rounds\n", n, rounds
    printf "quorlen-cli wall time (clean):              %.3f s\n", median(cli, c) / 1e9
    printf "primer3_core + %2d blastn made directly:     %.3f s\n", n, median(tools, t) / 1e9
    printf "ratio quorlen-cli / direct (median of rounds): %.2f\n", median(ratio, t)
}' "$calls/times"
