#!/bin/sh
# Builds library segments on many cores or machines with GNU parallel.
#
#   tools/distributed_library_build.sh FILE.bib FIRST LAST DEPTHS [SHARDS]
#
# For each segment S from FIRST to LAST: "library expand" lists the opponent positions of
# segment S - 1, then SHARDS independent "library calc ... --shard I/SHARDS" jobs calculate
# the open positions of segment S at its depth (the S-th entry of the comma-separated
# DEPTHS, counted from segment 0) into the entries files part-S-I.sbib beside FILE.bib,
# and one "library import" takes them all over. The result answers every position like
# "library build" at the same depths.
#
# Nothing finished is calculated twice. Shard files left by a stopped or failed run are
# imported before anything else happens; the job log part-S-tD-nN.joblog lets a rerun
# start only the shards that did not finish, and a restarted shard calculates only the
# positions of its part that are still open. A failing shard does not stop the others;
# the script then exits with code 1 and names the failed shards. Stop it with Ctrl-C or
# SIGTERM (the shards save what they have) and run the same command again to continue.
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
# Exit codes: 0 done, 1 a shard, expand or import failed, 2 wrong arguments or a tool is
# missing, 130/143 stopped by a signal.
set -eu

if [ $# -lt 4 ]; then
    sed -n '2,30p' "$0" >&2
    exit 2
fi
BIB=$1
FIRST=$2
LAST=$3
DEPTHS=$4
SHARDS=${5:-$(nproc)}
THREADS=${THREADS:-0}
PARALLEL_ARGS=${PARALLEL_ARGS:-}

# fail, number_in, find_cli, check_library_args, segment_depth, import_leftovers
# shellcheck source=tools/batch_common.sh
. "$(dirname "$0")/batch_common.sh"

command -v parallel >/dev/null 2>&1 || fail "GNU parallel fehlt (Debian-Paket parallel)." 2
check_library_args "$FIRST" "$LAST" "$SHARDS" "$THREADS"
# An absolute path, so that it stays valid after the change of folder below.
find_cli

cd "$(dirname "$BIB")"
BIB=$(basename "$BIB")

# Imports the shard files of segment $1 that exist; records of another segment or of
# another library are skipped with a message. When a file is refused the job log is
# dropped, so that every shard runs again. False then.
import_shards() {
    import_leftovers . "$1" && return 0
    rm -f part-"$1"-*.joblog
    echo "Segment $1: nicht jede Eintragsdatei konnte eingelesen werden; die Shards" \
        "rechnen erneut, was noch offen ist." >&2
    return 1
}

# Ctrl-C or SIGTERM: the shards are stopped (GNU parallel passes the signal on), they
# save what they have, and the script ends once they have ended.
runner=""
stop() {
    trap - INT TERM
    [ -z "$runner" ] || kill -INT "$runner" 2>/dev/null || true
    [ -z "$runner" ] || wait "$runner" 2>/dev/null || true
    echo "Abgebrochen; ein erneuter Aufruf mit denselben Argumenten setzt fort." >&2
    exit "$1"
}
trap 'stop 130' INT
trap 'stop 143' TERM

for s in $(seq "$FIRST" "$LAST"); do
    depth=$(segment_depth "$s" "$DEPTHS")
    # What a stopped run finished is taken over first.
    import_shards "$s" || true
    "$CLI" library expand "$BIB" --segment "$s"
    joblog="part-$s-t$depth-n$SHARDS.joblog"
    # Remote machines get the library and send the entries files back.
    transfer=""
    [ -z "$PARALLEL_ARGS" ] || transfer="--basefile $BIB --return part-$s-{}.sbib --cleanup"
    # shellcheck disable=SC2086
    parallel --will-cite --joblog "$joblog" --resume-failed $PARALLEL_ARGS $transfer \
        "$CLI" library calc "$BIB" --segment "$s" --depth "$depth" \
        --shard "{}/$SHARDS" --out "part-$s-{}.sbib" --threads "$THREADS" \
        ::: $(seq 0 $((SHARDS - 1))) &
    runner=$!
    rc=0
    wait "$runner" || rc=$?
    runner=""
    if [ "$rc" -ne 0 ]; then
        # The last line of each shard in the job log tells how it ended.
        failed=$(awk -F '\t' 'NR > 1 { last[$1] = ($7 != 0 || $8 != 0) }
            END { for (q in last) if (last[q]) print q - 1 }' "$joblog" | sort -n |
            tr '\n' ' ')
        echo "Segment $s: Shards ${failed:-?}fehlgeschlagen (Protokoll $joblog); die" \
            "übrigen sind fertig. Ein erneuter Aufruf übernimmt sie und rechnet nur die" \
            "fehlgeschlagenen weiter." >&2
        exit 1
    fi
    import_shards "$s" || {
        echo "Ein erneuter Aufruf mit denselben Argumenten setzt fort." >&2
        exit 1
    }
    rm -f part-"$s"-*.sbib part-"$s"-*.joblog
done
