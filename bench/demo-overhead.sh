#!/usr/bin/env bash
# Wall time of the demo's quorlen-cli run against the time spent inside primer3_core and blastn.
# Needs the demo working directory (make demo). Usage: bench/demo-overhead.sh [BUILDDIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=$root/demo
[ -f "$work/quorlen.conf" ] || { echo "run 'make demo' first" >&2; exit 1; }
shims=$(mktemp -d)
trap 'rm -rf "$shims"' EXIT

# Shims ahead of the real tools on PATH add each call's own wall time to a log.
for tool in primer3_core blastn; do
    real=$(command -v "$tool")
    cat > "$shims/$tool" <<SHIM
#!/usr/bin/env bash
start=\$(date +%s%N)
"$real" "\$@"
status=\$?
echo \$(( \$(date +%s%N) - start )) >> "$shims/$tool.ns"
exit \$status
SHIM
    chmod +x "$shims/$tool"
done

cd "$work"
start=$(date +%s%N)
PATH="$shims:$PATH" "$build/bin/quorlen-cli" > /dev/null
total=$(( $(date +%s%N) - start ))

sum() { awk '{ s += $1 } END { printf "%d", s }' "$1" 2>/dev/null || echo 0; }
p3=$(sum "$shims/primer3_core.ns")
bl=$(sum "$shims/blastn.ns")
calls=$(wc -l < "$shims/blastn.ns")
awk -v t="$total" -v p="$p3" -v b="$bl" -v n="$calls" 'BEGIN {
    printf "quorlen-cli wall time:     %.3f s\n", t / 1e9
    printf "primer3_core (1 call):     %.3f s\n", p / 1e9
    printf "blastn (%d calls):         %.3f s\n", n, b / 1e9
    printf "tools summed:              %.3f s\n", (p + b) / 1e9
    printf "ratio cli / tools:         %.2f\n", t / (p + b)
}'
