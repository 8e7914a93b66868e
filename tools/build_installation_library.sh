#!/bin/sh
# Builds the installation library data/Sicherung2.bib with orvane-cli itself.
#
#   tools/build_installation_library.sh [OUT.bib]
#
# Segments 0 to 2 are calculated by "library build" at the program's default minimum
# depths 13, 13 and 12, one segment per call, always with the same seed and the
# single-thread search. Segments 3 to LAST_SEGMENT (default 3) follow through
# tools/distributed_library_build.sh on this machine's cores, with a fixed number of
# shards (8), at depth 11 for segment 3 and the default depths after it. Every depth is at
# least the one the lookup asks for with the starting options (11), so the computer's
# first two moves with either colour come from the library. The same commands give the
# same file byte for byte, whatever the number of cores. After every finished segment the
# result so far is copied to OUT; the work file OUT.work.bib (and the shard files beside
# it) are kept when the script is interrupted, and running the script again continues
# there.
#
# Environment: ORVANE_CLI (default build/cli/orvane-cli), LAST_SEGMENT (default 3).
set -eu

CLI=${ORVANE_CLI:-build/cli/orvane-cli}
case "$CLI" in
/*) ;;
*) CLI=$(pwd)/$CLI ;;
esac
OUT=${1:-data/Sicherung2.bib}
LAST=${LAST_SEGMENT:-3}
DEPTHS=13,13,12,11,12,12,12,11,11,11,11,11,11,11,11,11,11,11
SEED=20261216
WORK="$OUT.work.bib"

for s in $(seq 0 "$LAST"); do
    start=$(date +%s)
    if [ "$s" -le 2 ]; then
        "$CLI" library build "$WORK" --active "0-$s" --depths "$DEPTHS" --seed "$SEED" --threads 0
    else
        ORVANE_CLI="$CLI" THREADS=0 "$(dirname "$0")/distributed_library_build.sh" \
            "$WORK" "$s" "$s" "$DEPTHS" 8
        # Nothing is left to calculate; the file takes the segments' settings.
        "$CLI" library build "$WORK" --active "0-$s" --depths "$DEPTHS" --seed "$SEED" --threads 0
    fi
    echo "segment $s finished after $(($(date +%s) - start)) s" >&2
    cp "$WORK" "$OUT.tmp" && mv "$OUT.tmp" "$OUT"
done
rm -f "$WORK"
"$CLI" library show "$OUT"
