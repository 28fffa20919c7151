#!/usr/bin/env bash
# The batched search, measured side by side in one run on the demo:
# - the BLAST step as quorlen-cli makes it with the batched search on (one quorlen-blastall call for all
#   primers, then each primer's own call answered from the cache, made again directly) against one plain
#   blastn of the same queries, with the same options;
# - whole quorlen-cli runs with the batched search on (cache emptied first) and off.
# The timed runs alternate, so the machine's load falls on all alike; a first, untimed run records the
# options of the batch's blastn call through a wrapper on PATH.
# PAIRS asks Primer3 for that many pairs instead of the demo's own number, for more distinct primers.
# Needs the demo working directory (make demo). Usage: bench/batch-search.sh [BUILDDIR [ROUNDS [PAIRS]]]
set -euo pipefail
source "$(dirname "$0")/demo-run.sh"

real_blastn=$(command -v blastn)
mkdir "$calls/wrappers" "$calls/step"
cat > "$calls/wrappers/blastn" <<WRAPPER
#!/usr/bin/env bash
args=() previous=""
for arg in "\$@"; do
    case "\$previous" in
        -query) args+=("$calls/step/batch.in") ;;
        -out) args+=("$calls/direct.xml") ;;
        *) args+=("\$arg") ;;
    esac
    previous=\$arg
done
printf '%q ' "\${args[@]}" > "$calls/blastn"
exec "$real_blastn" "\$@"
WRAPPER
chmod +x "$calls/wrappers/blastn"

cd "$work"
blast_dir=$(setting "CORE_BLAST_TEMP PATH")
database=$(setting "CORE_BLAST_DATABASE PATH")/$(setting "CORE_BLAST_CONTIG FILENAME")
read -r -a blast_command <<<"$(setting "CORE_BLAST_BIN PATH")"
on=("${cli[@]}" -"CORE_BLAST_BATCH SEARCH" YES)
off=("${cli[@]}" -"CORE_BLAST_BATCH SEARCH" NO)

rm -rf "$blast_dir/search-cache"
PATH="$calls/wrappers:$PATH" "${on[@]}" > /dev/null
[ -f "$calls/blastn" ] || { echo "the run made no batched search" >&2; exit 1; }
# The run's batch query file, and each primer's own query file as the run writes it.
cp "$blast_dir/$(setting "CORE_QUERY NAME")-batch.in" "$calls/step/batch.in"
awk -v folder="$calls/step" '/^>/ { n++; next } { printf ">primer\n%s", $0 > (folder "/q" n ".in") }' \
    "$calls/step/batch.in"
queries=$(ls "$calls/step" | grep -c '^q')

blast_step() {
    rm -rf "$calls/step/search-cache"
    "${blast_command[@]}" -p blastn -i "$calls/step/batch.in" -o "$calls/batch.out" -d "$database" -m 5
    for query in "$calls"/step/q*.in; do
        "${blast_command[@]}" -p blastn -i "$query" -o "$calls/step/primer.out" -d "$database" -m 5
    done
}
for ((round = 0; round < rounds; round++)); do
    timed step blast_step
    timed blastn eval "\"$real_blastn\" $(cat "$calls/blastn")"
    rm -rf "$blast_dir/search-cache"
    timed on "${on[@]}"
    timed off "${off[@]}"
done

awk -v n="$queries" -v rounds="$rounds" "$(cat "$root/bench/median.awk")"'
{ time[$1, ++count[$1]] = $2 }
$1 == "blastn" { r = count["blastn"]; step_ratio[r] = time["step", r] / $2 }
$1 == "off" { r = count["off"]; run_ratio[r] = time["on", r] / $2 }
function med(name,    i, v) { for (i = 1; i <= count[name]; i++) v[i] = time[name, i]; return median(v, count[name]) / 1e9 }
END {
    printf "demo run, %d distinct primers; medians of %d interleaved rounds\n", n, rounds
    printf "BLAST step, batched search on:             %.3f s\n", med("step")
    printf "one blastn of the same %2d queries:          %.3f s\n", n, med("blastn")
    printf "ratio BLAST step / one blastn:              %.2f\n", median(step_ratio, count["blastn"])
    printf "quorlen-cli, batched search on:            %.3f s\n", med("on")
    printf "quorlen-cli, batched search off:           %.3f s\n", med("off")
    printf "ratio on / off:                             %.2f\n", median(run_ratio, count["off"])
}' "$calls/times"
