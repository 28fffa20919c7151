#!/usr/bin/env bash
# Wall time of the demo's quorlen-cli run against the same primer3_core and blastn calls made directly.
# Needs the demo working directory (make demo). Usage: bench/demo-overhead.sh [BUILDDIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=$root/demo
[ -f "$work/quorlen.conf" ] || { echo "run 'make demo' first" >&2; exit 1; }
calls=$(mktemp -d)
trap 'rm -rf "$calls"' EXIT

# Shims ahead of the real tools on PATH keep a copy of each call (its arguments and its input files),
# so the calls can be made again directly afterwards.
real_primer3=$(command -v primer3_core)
real_blastn=$(command -v blastn)
cat > "$calls/primer3_core" <<SHIM
#!/usr/bin/env bash
n=\$(ls "$calls" | grep -c '^p3\.' || true)
tee "$calls/p3.\$n.in" | "$real_primer3" "\$@"
SHIM
cat > "$calls/blastn" <<SHIM
#!/usr/bin/env bash
n=\$(ls "$calls" | grep -c '^blastn\.' || true)
args=() previous=""
for arg in "\$@"; do
    case "\$previous" in
        -query) cp "\$arg" "$calls/query.\$n"; args+=("$calls/query.\$n") ;;
        -out) args+=("/dev/null") ;;
        *) args+=("\$arg") ;;
    esac
    previous=\$arg
done
printf '%q ' "\${args[@]}" > "$calls/blastn.\$n"
exec "$real_blastn" "\$@"
SHIM
chmod +x "$calls/primer3_core" "$calls/blastn"

cd "$work"
start=$(date +%s%N)
PATH="$calls:$PATH" "$build/bin/quorlen-cli" > /dev/null
cli=$(( $(date +%s%N) - start ))

start=$(date +%s%N)
for input in "$calls"/p3.*.in; do
    "$real_primer3" --strict_tags --default_version=1 < "$input" > /dev/null
done
primer3=$(( $(date +%s%N) - start ))
start=$(date +%s%N)
for call in "$calls"/blastn.*; do
    eval "\"$real_blastn\" $(cat "$call")"
done
blast=$(( $(date +%s%N) - start ))

awk -v c="$cli" -v p="$primer3" -v b="$blast" -v n="$(ls "$calls" | grep -c '^blastn\.')" 'BEGIN {
    printf "quorlen-cli wall time:         %.3f s\n", c / 1e9
    printf "primer3_core made directly:    %.3f s\n", p / 1e9
    printf "blastn made directly (%d):     %.3f s\n", n, b / 1e9
    printf "tools summed:                  %.3f s\n", (p + b) / 1e9
    printf "ratio quorlen-cli / tools:     %.2f\n", c / (p + b)
}'
