#!/usr/bin/env bash
# What the BLAST layer adds for a repetitive (Alu) primer on chromosome 20, which has some ten thousand
# hits: quorlen-blastall's whole run against the blastn run it makes, replayed directly, in time (medians
# of interleaved rounds) and in peak memory (the layer's own process against blastn's, sampled apart from
# the timed rounds so the sampling slows no timed run).
# Needs the demo working directory (make demo). Usage: bench/repetitive-primer.sh [BUILDDIR [ROUNDS]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-5}
work=$root/demo
[ -f "$work/quorlen.conf" ] || { echo "run 'make demo' first" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
primer=CCCGAGTAGCTGGGATTACA

# A wrapper ahead of blastn on PATH keeps a copy of the layer's call: its arguments and its query file.
real_blastn=$(command -v blastn)
mkdir "$scratch/wrappers"
cat > "$scratch/wrappers/blastn" <<WRAPPER
#!/usr/bin/env bash
args=() previous=""
for arg in "\$@"; do
    case "\$previous" in
        -query) cp "\$arg" "$scratch/laid-out.in"; args+=("$scratch/laid-out.in") ;;
        -out) args+=("$scratch/direct.xml") ;;
        *) args+=("\$arg") ;;
    esac
    previous=\$arg
done
printf '%q ' "\${args[@]}" > "$scratch/blastn"
exec "$real_blastn" "\$@"
WRAPPER
chmod +x "$scratch/wrappers/blastn"

cd "$work"
read -r -a blast_command <<<"$(sed -n 's/^CORE_BLAST_BIN PATH=//p' quorlen.conf)"
database=$(sed -n 's/^CORE_BLAST_DATABASE PATH=//p' quorlen.conf)/$(sed -n 's/^CORE_BLAST_CONTIG FILENAME=//p' quorlen.conf)
printf '>primer\n%s' "$primer" > "$scratch/primer.in"
layer() { "${blast_command[@]}" -p blastn -i "$scratch/primer.in" -o "$scratch/primer.out" -d "$database" -m 5; }
direct() { eval "\"$real_blastn\" $(cat "$scratch/blastn")"; }
PATH="$scratch/wrappers:$PATH" layer
hits=$(grep -c '^[0-9]' "$scratch/primer.out")

now() { date +%s%N; }
for ((round = 0; round < rounds; round++)); do
    start=$(now)
    layer
    echo "layer $(($(now) - start))" >> "$scratch/times"
    start=$(now)
    direct
    echo "blastn $(($(now) - start))" >> "$scratch/times"
done

# The highest resident size a process reached, read from /proc until it ends.
peak_kb() {
    "$@" &
    local pid=$! peak=0 key value unit
    while kill -0 "$pid" 2>/dev/null; do
        while read -r key value unit; do
            [ "$key" = VmHWM: ] && peak=$value
        done < "/proc/$pid/status" 2>/dev/null || true
        sleep 0.01
    done
    wait "$pid"
    echo "$peak"
}
# The layer's own process, its blastn apart.
layer_kb=$(peak_kb "${blast_command[@]}" -p blastn -i "$scratch/primer.in" -o "$scratch/primer.out" -d "$database" -m 5)
blastn_kb=$(peak_kb bash -c "exec \"$real_blastn\" $(cat "$scratch/blastn")")

awk -v hits="$hits" -v rounds="$rounds" -v primer="$primer" -v layer_kb="$layer_kb" -v blastn_kb="$blastn_kb" \
    "$(cat "$root/bench/median.awk")"'
$1 == "layer" { layer[++l] = $2 }
$1 == "blastn" { blastn[++b] = $2; ratio[b] = layer[b] / $2 }
END {
    printf "primer %s on chromosome 20, %d alignment lines; medians of %d interleaved rounds\n", primer, hits, rounds
    printf "quorlen-blastall, whole run:            %.3f s\n", median(layer, l) / 1e9
    printf "the blastn run it makes, alone:         %.3f s\n", median(blastn, b) / 1e9
    printf "ratio layer / blastn (time):            %.2f\n", median(ratio, b)
    printf "peak memory of blastn:                  %.1f MB\n", blastn_kb / 1024
    printf "peak memory of the layer, blastn apart: %.1f MB (%.1f%% of blastn'"'"'s)\n", layer_kb / 1024, 100 * layer_kb / blastn_kb
}' "$scratch/times"
