#!/bin/sh
# Builds the installation library data/Sicherung2.bib with orvane-cli itself.
#
#   tools/build_installation_library.sh [OUT.bib]
#
# Segments 0 to LAST_SEGMENT (default 2) are calculated at the program's default minimum
# depths (13, 13, 12, 12, 12, 12, 12, then 11), all at least the depth the lookup asks
# for with the starting options (11), so that a new user's first game opens from it.
# One segment is added per call of "library build", always with the same seed and the
# single-thread search, so the same commands give the same file byte for byte. After
# every finished segment the result so far is copied to OUT; the work file OUT.work.bib
# is kept when the script is interrupted, and running the script again continues there.
#
# Environment: ORVANE_CLI (default build/cli/orvane-cli), LAST_SEGMENT (default 2).
set -eu

CLI=${ORVANE_CLI:-build/cli/orvane-cli}
OUT=${1:-data/Sicherung2.bib}
LAST=${LAST_SEGMENT:-2}
DEPTHS=13,13,12,12,12,12,12,11,11,11,11,11,11,11,11,11,11,11
SEED=20261216
WORK="$OUT.work.bib"

for s in $(seq 0 "$LAST"); do
    start=$(date +%s)
    "$CLI" library build "$WORK" --active "0-$s" --depths "$DEPTHS" --seed "$SEED" --threads 0
    echo "segment $s finished after $(($(date +%s) - start)) s" >&2
    cp "$WORK" "$OUT.tmp" && mv "$OUT.tmp" "$OUT"
done
rm -f "$WORK"
"$CLI" library show "$OUT"
