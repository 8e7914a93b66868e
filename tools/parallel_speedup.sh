#!/bin/bash
# Side-by-side speed of the parallel search against the single-thread search.
#
#   tools/parallel_speedup.sh [CLI] [THREADS] [POSITIONS]
#
# For each position (a line "depth|moves" of tools/middle_game_positions.txt) runs
# `orvane-cli analyse --depth D` once with --threads 1 and once with --threads THREADS
# (default 2), one right after the other, and prints both wall-clock times, their ratio and
# whether the best root valuation agrees. Ends with the median ratio. Run it on an
# otherwise idle machine: the figures are wall-clock times.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/cli/orvane-cli}
threads=${2:-2}
positions=${3:-$here/middle_game_positions.txt}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The first root move (best first) of an analysis: kind, half-moves and value.
best() { grep -o '"moves": \[{[^}]*' "$1" | grep -o '"kind": "[a-z]*", "in": [0-9]*, "value": [-0-9.e+]*'; }

seconds() { # seconds THREADS DEPTH MOVES OUT
    local t0 t1
    t0=$(date +%s.%N)
    "$cli" analyse --threads "$1" --depth "$2" --moves "$3" >"$4"
    t1=$(date +%s.%N)
    awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", b - a }'
}

ratios=()
while IFS='|' read -r depth moves; do
    [[ -z "$depth" || "$depth" == \#* ]] && continue
    s=$(seconds 1 "$depth" "$moves" "$work/single.json")
    p=$(seconds "$threads" "$depth" "$moves" "$work/parallel.json")
    r=$(awk -v s="$s" -v p="$p" 'BEGIN { printf "%.3f", p / s }')
    same=no
    [[ "$(best "$work/single.json")" == "$(best "$work/parallel.json")" ]] && same=yes
    ratios+=("$r")
    printf 'depth %2d  single %7.2f s  threads %d %7.2f s  ratio %s  same best valuation: %s\n' \
        "$depth" "$s" "$threads" "$p" "$r" "$same"
done <"$positions"
printf '%s\n' "${ratios[@]}" | sort -n |
    awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
                             printf "median ratio over %d positions: %.3f\n", NR, m }'
