#!/bin/sh
# Builds library segments as Slurm jobs.
#
#   tools/slurm_library_build.sh FILE.bib FIRST LAST DEPTHS [SHARDS]
#
# For each segment S from FIRST to LAST three kinds of jobs are submitted, each waiting
# for the one before (sbatch --dependency=afterok): one job "library expand" lists the
# opponent positions of segment S - 1, a job array of SHARDS (default 16) tasks
# "library calc ... --shard I/SHARDS" calculates the open positions of segment S at its
# depth (the S-th entry of the comma-separated DEPTHS, counted from segment 0), and one
# job "library import" takes the tasks' entries files over. The next segment's expand
# waits for that import. The result answers every position like "library build" at the
# same depths.
#
# FILE.bib must lie on a file system that every node sees under the same path, and
# orvane-cli must exist on every node under the same path. The jobs keep their entries
# files, outputs and progress marks in the folder FILE.bib.slurm beside the library.
#
# Nothing finished is calculated twice: running the same command again after a failed or
# cancelled run first imports the entries files the tasks left (a task saves what it has
# when it is stopped), skips the segments and tasks that finished, and submits only the
# rest; a restarted task calculates only the positions of its part that are still open.
# A task that fails leaves its segment's import and everything after it unstarted; the
# script names the failed tasks and cancels the jobs that can no longer run.
#
# Environment:
#   ORVANE_CLI   orvane-cli on the nodes (default: orvane-cli on the PATH here).
#   SBATCH_ARGS  options for every sbatch, e.g. "--partition=long --time=3-00:00:00"
#                (partition, time limit, account, ...).
#   THREADS      search threads per task (default 0: the single-thread search); each
#                task then asks for that many CPUs.
#   WAIT         1 (default): wait for the end and report it; 0: submit, print the job
#                ids and return at once (run the command again later to check or go on).
#   POLL         seconds between two looks at the queue while waiting (default 10).
#
# Exit codes: 0 done (or submitted with WAIT=0), 1 a job failed, 2 wrong arguments, Slurm
# or munge not reachable, or jobs of an earlier call still queued.
set -eu

if [ $# -lt 4 ]; then
    sed -n '2,37p' "$0" >&2
    exit 2
fi
FIRST=$2
LAST=$3
DEPTHS=$4
SHARDS=${5:-16}
THREADS=${THREADS:-0}
WAIT=${WAIT:-1}
POLL=${POLL:-10}
SBATCH_ARGS=${SBATCH_ARGS:-}

# fail, number_in, find_cli, check_cluster, check_library_args, segment_depth,
# import_leftovers
# shellcheck source=tools/batch_common.sh
. "$(dirname "$0")/batch_common.sh"

check_library_args "$FIRST" "$LAST" "$SHARDS" "$THREADS"
number_in "$POLL" 0 3600 || fail "POLL: 0 bis 3600 Sekunden erwartet, nicht \"$POLL\"." 2
find_cli
[ -d "$(dirname "$1")" ] || fail "Der Ordner der Bibliothek $1 fehlt." 2
BIB=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
STATE=$BIB.slurm

check_cluster

mkdir -p "$STATE"
JOBS=$STATE/jobs

# Jobs of an earlier call that are still queued would write the same files.
if [ -s "$JOBS" ]; then
    queued=$(squeue -h -o '%F' 2>/dev/null | sort -u) ||
        fail "squeue antwortet nicht." 2
    still=""
    for id in $(cut -d' ' -f2 "$JOBS"); do
        if echo "$queued" | grep -qx "$id"; then still="$still $id"; fi
    done
    [ -z "$still" ] || fail "Aufträge eines früheren Aufrufs sind noch in der Warteschlange:$still.
Warten Sie ihr Ende ab (squeue) oder brechen Sie sie ab (scancel$still)." 2
fi
: >"$JOBS"

# The step every job runs; arguments: CLI BIB STATE STEP SEGMENT [DEPTH SHARDS THREADS].
cat >"$STATE/job.sh" <<'EOF'
#!/bin/sh
# One step of a library build submitted by slurm_library_build.sh.
set -eu
cli=$1 bib=$2 state=$3 step=$4 s=$5
# A file size limit makes a write fail with a message instead of ending the step.
trap '' XFSZ
case "$step" in
expand)
    "$cli" library expand "$bib" --segment "$s"
    touch "$state/expand-$s.ok"
    ;;
calc)
    depth=$6 n=$7 threads=$8 i=$SLURM_ARRAY_TASK_ID
    "$cli" library calc "$bib" --segment "$s" --depth "$depth" --shard "$i/$n" \
        --out "$state/part-$s-$i.sbib" --threads "$threads"
    touch "$state/part-$s-$i-t$depth-n$n.ok"
    ;;
import)
    depth=$6
    set --
    for f in "$state/part-$s-"*.sbib; do
        if [ -e "$f" ]; then set -- "$@" "$f"; fi
    done
    if [ $# -gt 0 ]; then "$cli" library import "$bib" --segment "$s" "$@"; fi
    rm -f "$state/part-$s-"*.sbib "$state/part-$s-"*.ok "$state/expand-$s.ok"
    touch "$state/segment-$s-t$depth.ok"
    ;;
esac
EOF
chmod +x "$STATE/job.sh"

# sbatch with the common options; prints the job id.
submit() {
    # shellcheck disable=SC2086
    out=$(sbatch --parsable --chdir="$STATE" $SBATCH_ARGS "$@") ||
        fail "sbatch hat den Auftrag nicht angenommen." 1
    echo "${out%%;*}"
}

# Imports the entries files that tasks of segment $1 left. When a file is refused every
# task of the segment runs again.
import_tasks() {
    import_leftovers "$STATE" "$1" && return 0
    rm -f "$STATE/part-$1-"*.ok
    echo "Segment $1: nicht jede Eintragsdatei konnte eingelesen werden; alle Aufgaben" \
        "rechnen erneut, was noch offen ist." >&2
}

prev=""
last_import=""
for s in $(seq "$FIRST" "$LAST"); do
    depth=$(segment_depth "$s" "$DEPTHS")
    if [ -e "$STATE/segment-$s-t$depth.ok" ]; then
        echo "Segment $s: schon fertig."
        continue
    fi
    import_tasks "$s"
    # The tasks that finished in an earlier call are not submitted again.
    open=""
    i=0
    while [ "$i" -lt "$SHARDS" ]; do
        [ -e "$STATE/part-$s-$i-t$depth-n$SHARDS.ok" ] || open="$open${open:+,}$i"
        i=$((i + 1))
    done
    dep=${prev:+--dependency=afterok:$prev}
    # shellcheck disable=SC2086
    expand=$(submit --job-name="orvane-expand-$s" --output="expand-$s-%j.out" $dep \
        "$STATE/job.sh" "$CLI" "$BIB" "$STATE" expand "$s")
    echo "expand $expand $s" >>"$JOBS"
    after=$expand
    if [ -n "$open" ]; then
        cpus=""
        [ "$THREADS" -lt 2 ] || cpus="--cpus-per-task=$THREADS"
        # shellcheck disable=SC2086
        calc=$(submit --job-name="orvane-calc-$s" --output="calc-$s-%A_%a.out" \
            --array="$open" --dependency="afterok:$expand" $cpus \
            "$STATE/job.sh" "$CLI" "$BIB" "$STATE" calc "$s" "$depth" "$SHARDS" "$THREADS")
        echo "calc $calc $s $open" >>"$JOBS"
        after=$calc
    fi
    prev=$(submit --job-name="orvane-import-$s" --output="import-$s-%j.out" \
        --dependency="afterok:$after" "$STATE/job.sh" "$CLI" "$BIB" "$STATE" import "$s" "$depth")
    echo "import $prev $s" >>"$JOBS"
    last_import=$prev
    echo "Segment $s: expand $expand, calc ${calc:-keine} (Aufgaben ${open:-keine}), import $prev"
    calc=""
done

if [ -z "$last_import" ]; then
    echo "Alle Segmente $FIRST bis $LAST sind fertig."
    exit 0
fi
if [ "$WAIT" = 0 ]; then
    echo "Aufträge abgeschickt ($STATE/jobs); ein erneuter Aufruf nach ihrem Ende prüft und setzt fort."
    exit 0
fi

# --- Waiting: until the last import finished, or a job failed. --------------------------
# Says which step of which segment failed; the jobs that can no longer start are cancelled.
report_failure() {
    msg=""
    while read -r kind id seg tasks; do
        [ -e "$STATE/segment-$seg-t$(echo "$DEPTHS" | cut -d, -f$((seg + 1))).ok" ] && continue
        case "$kind" in
        expand)
            [ -e "$STATE/expand-$seg.ok" ] && continue
            msg="Segment $seg: expand (Auftrag $id) ist fehlgeschlagen, Ausgabe $STATE/expand-$seg-$id.out."
            ;;
        calc)
            d=$(echo "$DEPTHS" | cut -d, -f$((seg + 1)))
            failed=""
            for t in $(echo "$tasks" | tr ',' ' '); do
                [ -e "$STATE/part-$seg-$t-t$d-n$SHARDS.ok" ] || failed="$failed $t"
            done
            [ -n "$failed" ] || continue
            msg="Segment $seg: die Aufgaben$failed des Auftrags $id sind fehlgeschlagen (Ausgaben $STATE/calc-$seg-${id}_<Aufgabe>.out); der Import des Segments wurde nicht gestartet."
            ;;
        import)
            msg="Segment $seg: import (Auftrag $id) ist fehlgeschlagen, Ausgabe $STATE/import-$seg-$id.out."
            ;;
        esac
        break
    done <"$JOBS"
    ids=$(cut -d' ' -f2 "$JOBS" | tr '\n' ' ')
    # shellcheck disable=SC2086
    scancel $ids 2>/dev/null || true
    fail "${msg:-Ein Auftrag ist ohne Ergebnis verschwunden (abgebrochen?).}
Ein erneuter Aufruf mit denselben Argumenten übernimmt das Fertige und setzt fort." 1
}

ids=$(cut -d' ' -f2 "$JOBS")
while :; do
    queue=$(squeue -h -o '%F %T %r' 2>/dev/null) || {
        sleep "$POLL"
        continue
    }
    mine=$(echo "$queue" | awk -v ids=" $(echo $ids) " 'index(ids, " " $1 " ") > 0')
    if [ -z "$mine" ]; then
        d=$(echo "$DEPTHS" | cut -d, -f$((LAST + 1)))
        [ -e "$STATE/segment-$LAST-t$d.ok" ] || report_failure
        echo "Segmente $FIRST bis $LAST fertig."
        exit 0
    fi
    # A failed job leaves the jobs after it waiting for ever; the report waits until
    # the other tasks of the array have ended.
    busy=$(echo "$mine" | awk '$2 != "PENDING" || $3 !~ /^Dependency/')
    case "$mine" in
    *DependencyNeverSatisfied*) [ -n "$busy" ] || report_failure ;;
    esac
    sleep "$POLL"
done
