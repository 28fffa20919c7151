#!/usr/bin/env bash
# The check of every left/right combination against Primer3's pair rules, measured side by side in one run
# on the demo: whole quorlen-cli runs at the demo's SNP (a unique chromosome 20 site) with the check on and
# off (CORE_PCR_CHECK COMBINATIONS), alternating, after one untimed run that indexes the database and fills
# the BLAST layer's cache for both. Prints the medians and the median of the rounds' on/off ratios; the goal
# is under 1.10 at 20 Primer3 pairs (the demo's own number).
# PAIRS asks Primer3 for that many pairs instead. Usage: bench/combination-check.sh [BUILDDIR [ROUNDS [PAIRS]]]
set -euo pipefail
source "$(dirname "$0")/demo-run.sh"

cd "$work"
on=("${cli[@]}" -"CORE_PCR_CHECK COMBINATIONS" YES)
off=("${cli[@]}" -"CORE_PCR_CHECK COMBINATIONS" NO)
check_input=$(setting "CORE_PRIMER3_TEMP PATH")/check-input.txt

rm -f "$check_input"
"${on[@]}" > "$calls/first.out"
[ -f "$check_input" ] || { echo "the run checked no combination" >&2; exit 1; }
combinations=$(grep -c '^PRIMER_TASK=check_primers' "$check_input")
broken=$(awk '/^BEST-PAIRED TABLE/ { table = 1 } table && /^-+$/ { if (++rules == 2) exit; next }
    table && rules == 1 && NF && $NF != "passes" { n++ } END { print n + 0 }' FS='\t' "$calls/first.out")

for ((round = 0; round < rounds; round++)); do
    timed on "${on[@]}"
    timed off "${off[@]}"
done

awk -v checked="$combinations" -v broken="$broken" -v rounds="$rounds" "$(cat "$root/bench/median.awk")"'
{ time[$1, ++count[$1]] = $2 }
$1 == "off" { r = count["off"]; ratio[r] = time["on", r] / $2 }
function med(name,    i, v) { for (i = 1; i <= count[name]; i++) v[i] = time[name, i]; return median(v, count[name]) / 1e9 }
END {
    printf "demo run, %d combinations checked by Primer3, %d break a pair rule; medians of %d interleaved rounds\n", checked, broken, rounds
    printf "quorlen-cli, combination check on:    %.3f s\n", med("on")
    printf "quorlen-cli, combination check off:   %.3f s\n", med("off")
    printf "ratio on / off (median of the rounds): %.3f\n", median(ratio, count["off"])
}' "$calls/times"
