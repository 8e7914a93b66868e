#!/bin/sh
# Builds library segments on many cores or machines with GNU parallel.
#
#   tools/distributed_library_build.sh FILE.bib FIRST LAST DEPTHS [SHARDS]
#
# For each segment S from FIRST to LAST: "library expand" lists the opponent positions of
# segment S - 1, then SHARDS independent "library calc ... --shard I/SHARDS" jobs calculate
# the open positions of segment S at its depth (the S-th entry of the comma-separated
# DEPTHS, counted from segment 0) into entries files, and "library import" takes them all
# over. The result answers every position like "library build" at the same depths.
#
# Environment:
#   ORVANE_CLI     orvane-cli to run (default: orvane-cli on the PATH); on other machines
#                  it must exist under the same path.
#   PARALLEL_ARGS  extra options for GNU parallel, e.g. "--sshloginfile nodes.txt" to run
#                  the shards on the machines listed there (default: local jobs, one per
#                  core). The library file goes to each machine with --basefile and the
#                  entries files come back with --return.
#   THREADS        search threads per shard (default 0: the single-thread search).
#
# A shard that fails or is stopped leaves a valid entries file; calculations are
# deterministic, so running the script again recalculates only what is still open.
set -eu

if [ $# -lt 4 ]; then
    sed -n '2,23p' "$0" >&2
    exit 2
fi
BIB=$1
FIRST=$2
LAST=$3
DEPTHS=$4
SHARDS=${5:-$(nproc)}
CLI=${ORVANE_CLI:-orvane-cli}
THREADS=${THREADS:-0}
PARALLEL_ARGS=${PARALLEL_ARGS:-}

command -v parallel >/dev/null 2>&1 || {
    echo "GNU parallel fehlt (Debian-Paket parallel)." >&2
    exit 2
}

cd "$(dirname "$BIB")"
BIB=$(basename "$BIB")

for s in $(seq "$FIRST" "$LAST"); do
    depth=$(echo "$DEPTHS" | cut -d, -f$((s + 1)))
    [ -n "$depth" ] || { echo "Keine Tiefe für Segment $s in $DEPTHS." >&2; exit 2; }
    "$CLI" library expand "$BIB" --segment "$s"
    rm -f part-"$s"-*.sbib
    # Remote machines get the library and send the entries files back.
    transfer=""
    [ -z "$PARALLEL_ARGS" ] || transfer="--basefile $BIB --return part-$s-{}.sbib --cleanup"
    # shellcheck disable=SC2086
    parallel --will-cite --halt now,fail=1 $PARALLEL_ARGS $transfer \
        "$CLI" library calc "$BIB" --segment "$s" --depth "$depth" \
        --shard "{}/$SHARDS" --out "part-$s-{}.sbib" --threads "$THREADS" \
        ::: $(seq 0 $((SHARDS - 1)))
    "$CLI" library import "$BIB" part-"$s"-*.sbib
    rm -f part-"$s"-*.sbib
done
