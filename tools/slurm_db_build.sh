#!/bin/sh
# Builds the database of the moving phase as Slurm jobs.
#
#   tools/slurm_db_build.sh DIR LIMIT [MAX_STONES]
#
# Submits one job per unit with at most MAX_STONES (3 to 9, default 9) stones a side
# whose file is not yet in DIR; each runs "orvane-cli db build --sector A,B" under the
# draw limit LIMIT (off, 40, 60 or 100). A job waits (sbatch --dependency=afterok) for
# the jobs of the units it needs that are submitted with it; a unit whose file is there
# needs no waiting. The files are the same, byte for byte, as those of
# "orvane-cli db build --max-stones MAX_STONES" on one machine.
#
# DIR must lie on a file system that every node sees under the same path, and
# orvane-cli must exist on every node under the same path. The list of jobs and their
# outputs (einheit-A-B-JOB.out) are kept in the folder DIR/slurm-LIMIT.
#
# Nothing finished is computed twice: running the same command again submits only the
# units whose file is missing, and a unit whose job was stopped (cancelled, time limit)
# goes on from the checkpoint the job left beside the file. A unit that fails is named
# with the end of its job's output; the jobs of the units built on it are cancelled,
# the others go on.
#
# Environment:
#   ORVANE_CLI   orvane-cli on the nodes (default: orvane-cli on the PATH here).
#   SBATCH_ARGS  options for every sbatch, e.g. "--partition=long --time=1-00:00:00
#                --mem=6G" (the largest units hold their values in about 3 GB).
#   THREADS      threads per job (default 1); each job asks for that many CPUs.
#   CHECKPOINT   seconds after which a unit under way writes its next checkpoint, at the
#                end of a layer or within its forward step (default: that of db build, 300).
#   WAIT         1 (default): wait for the end and report it; 0: submit, print the job
#                ids and return at once (run the command again later to check or go on).
#   POLL         seconds between two looks at the queue while waiting (default 10).
#
# Exit codes: 0 done (or submitted with WAIT=0), 1 a unit failed, 2 wrong arguments,
# Slurm or munge not reachable, or jobs of an earlier call still queued.

# -f: SBATCH_ARGS is split into words, never expanded into file names.
set -euf

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
    sed -n '2,35p' "$0" >&2
    exit 2
fi
LIMIT=$2
MAX=${3:-9}
THREADS=${THREADS:-1}
CHECKPOINT=${CHECKPOINT:-}
WAIT=${WAIT:-1}
POLL=${POLL:-10}
SBATCH_ARGS=${SBATCH_ARGS:-}

# fail, number_in, find_cli, check_cluster
# shellcheck source=tools/batch_common.sh
. "$(dirname "$0")/batch_common.sh"

case "$LIMIT" in
off | 40 | 60 | 100) ;;
*) fail "Remisgrenze off, 40, 60 oder 100 erwartet, nicht \"$LIMIT\"." 2 ;;
esac
number_in "$MAX" 3 9 || fail "MAX_STONES: 3 bis 9 Steine je Seite erwartet, nicht \"$MAX\"." 2
number_in "$THREADS" 1 256 || fail "THREADS: 1 bis 256 erwartet, nicht \"$THREADS\"." 2
[ -z "$CHECKPOINT" ] || number_in "$CHECKPOINT" 0 86400 ||
    fail "CHECKPOINT: 0 bis 86400 Sekunden erwartet, nicht \"$CHECKPOINT\"." 2
number_in "$POLL" 0 3600 || fail "POLL: 0 bis 3600 Sekunden erwartet, nicht \"$POLL\"." 2
case "$WAIT" in
0 | 1) ;;
*) fail "WAIT: 0 oder 1 erwartet, nicht \"$WAIT\"." 2 ;;
esac
find_cli

# The folder, as an absolute path; it is made when the folder above it is there.
DIR=$1
[ -n "$DIR" ] || fail "Kein Ordner für die Datenbank angegeben." 2
case "$DIR" in
/*) ;;
*) DIR=./$DIR ;;
esac
if [ ! -d "$DIR" ]; then
    [ -d "$(dirname "$DIR")" ] || fail "Der Ordner über $1 fehlt." 2
    mkdir "$DIR" 2>/dev/null || fail "Der Ordner $1 kann nicht angelegt werden." 2
fi
DIR=$(cd "$DIR" && pwd)
[ -w "$DIR" ] || fail "In den Ordner $DIR kann nicht geschrieben werden." 2

# The units, each after those it needs: by the stones on the board, then by the smaller
# side ("3-3 3-4 3-5 4-4 ..."), as db build --max-stones orders them.
units() {
    s=6
    while [ "$s" -le $((2 * MAX)) ]; do
        a=3
        while [ "$a" -le "$MAX" ]; do
            b=$((s - a))
            if [ "$b" -ge "$a" ] && [ "$b" -le "$MAX" ]; then echo "$a-$b"; fi
            a=$((a + 1))
        done
        s=$((s + 1))
    done
}

# The units unit $1 needs (a mill takes a stone from either side; at least 3 a side).
needs() {
    a=${1%-*} b=${1#*-}
    first=""
    if [ "$a" -gt 3 ]; then
        first=$((a - 1))-$b
        echo "$first"
    fi
    if [ "$b" -gt 3 ]; then
        if [ $((b - 1)) -lt "$a" ]; then u=$((b - 1))-$a; else u=$a-$((b - 1)); fi
        [ "$u" = "$first" ] || echo "$u"
    fi
}

unit_file() { echo "$DIR/einheit-$LIMIT-$1.odb"; }

STATE=$DIR/slurm-$LIMIT
JOBS=$STATE/jobs

# Sorts the jobs of $JOBS (lines "UNIT JOB NEEDED-JOBS...") by the queue $1 (lines
# "JOB STATE REASON") and the files in DIR:
#   OPEN     jobs in the queue that can still run;
#   DOOMED   jobs in the queue that never can, because a job they wait for failed;
#   FAILED   "UNIT:JOB" of jobs that ended without their unit's file;
#   LOST     units that were not built because one they need failed.
# Jobs in $CANCELLED (cancelled by this script) count as lost.
CANCELLED=" "
sort_jobs() {
    OPEN="" DOOMED="" FAILED="" LOST=""
    bad=" "
    while read -r unit id needed; do
        line=$(printf '%s\n' "$1" | awk -v id="$id" '$1 == id && $2 !~ /^(COMPLETED|CANCELLED|FAILED|TIMEOUT|NODE_FAIL|PREEMPTED|BOOT_FAIL|DEADLINE|OUT_OF_MEMORY)$/')
        waits_on_bad=0
        for d in $needed; do
            case "$bad" in *" $d "*) waits_on_bad=1 ;; esac
        done
        case "$CANCELLED" in *" $id "*) waits_on_bad=1 ;; esac
        if [ -n "$line" ]; then
            case "$line" in
            *" PENDING DependencyNeverSatisfied"*) waits_on_bad=1 ;;
            *" PENDING "*) ;;
            *) waits_on_bad=0 ;; # running: whatever it waited for is done
            esac
            if [ "$waits_on_bad" = 1 ]; then
                DOOMED="$DOOMED $id" LOST="$LOST $unit" bad="$bad$id "
            else
                OPEN="$OPEN $id"
            fi
        elif [ -e "$(unit_file "$unit")" ]; then
            :
        elif [ "$waits_on_bad" = 1 ]; then
            LOST="$LOST $unit" bad="$bad$id "
        else
            FAILED="$FAILED $unit:$id" bad="$bad$id "
        fi
    done <"$JOBS"
}

queue() { squeue -h -o '%i %T %r' 2>/dev/null; }

# --- What is missing? -----------------------------------------------------------------
todo=""
done_count=0
for u in $(units); do
    if [ -e "$(unit_file "$u")" ]; then
        done_count=$((done_count + 1))
    else
        todo="$todo $u"
    fi
done
if [ -z "$todo" ]; then
    echo "Alle $done_count Einheiten bis $MAX Steine je Seite unter Remisgrenze $LIMIT sind fertig ($DIR)."
    exit 0
fi

check_cluster
mkdir -p "$STATE"

# Jobs of an earlier call that are still queued would write the same files; those that
# can never start (a job they wait for failed) are cancelled.
if [ -s "$JOBS" ]; then
    q=$(queue) || fail "squeue antwortet nicht." 2
    sort_jobs "$q"
    [ -z "$OPEN" ] || fail "Aufträge eines früheren Aufrufs sind noch in der Warteschlange:$OPEN.
Warten Sie ihr Ende ab (squeue) oder brechen Sie sie ab (scancel$OPEN)." 2
    if [ -n "$DOOMED" ]; then
        # shellcheck disable=SC2086
        scancel $DOOMED 2>/dev/null || true
        echo "Aufträge eines früheren Aufrufs, die nie mehr starten können, abgebrochen:$DOOMED."
    fi
fi
: >"$JOBS"

# The job of one unit; arguments: CLI DIR LIMIT UNIT THREADS [CHECKPOINT].
cat >"$STATE/job.sh" <<'EOF'
#!/bin/sh
# One unit of a database build submitted by slurm_db_build.sh.
set -eu
cli=$1 dir=$2 limit=$3 unit=$4 threads=$5 checkpoint=${6:-}
set -- db build --draw-limit "$limit" --dir "$dir" --sector "$unit" --threads "$threads"
if [ -n "$checkpoint" ]; then set -- "$@" --checkpoint "$checkpoint"; fi
# A file size limit makes a write fail with a message instead of ending the job.
trap '' XFSZ
# scancel and the time limit send SIGTERM to orvane-cli itself: it stops at once and
# keeps its checkpoint.
exec "$cli" "$@"
EOF
chmod +x "$STATE/job.sh"

# Every job is submitted held and released once all are in the queue, so none starts
# before the jobs it waits for are known; a failed submission takes back what was
# submitted.
submitted=""
take_back() {
    # shellcheck disable=SC2086
    [ -z "$submitted" ] || scancel $submitted 2>/dev/null || true
    : >"$JOBS"
}
trap 'take_back; exit 130' INT
trap 'take_back; exit 143' TERM

cpus="--cpus-per-task=$THREADS"
count=0 release=""
for u in $todo; do
    after="" dep=""
    for n in $(needs "$u"); do
        id=$(awk -v u="$n" '$1 == u { print $2 }' "$JOBS")
        [ -n "$id" ] || continue
        after="$after $id"
        dep="${dep:---dependency=afterok}:$id"
    done
    # shellcheck disable=SC2086
    if ! out=$(sbatch --parsable --hold --chdir="$STATE" $SBATCH_ARGS \
        --job-name="orvane-db-$LIMIT-$u" --output="einheit-$u-%j.out" $cpus $dep \
        "$STATE/job.sh" "$CLI" "$DIR" "$LIMIT" "$u" "$THREADS" "$CHECKPOINT"); then
        take_back
        fail "sbatch hat den Auftrag für Einheit $u nicht angenommen; nichts wurde gestartet." 1
    fi
    id=${out%%;*}
    submitted="$submitted $id"
    release="${release:+$release,}$id"
    count=$((count + 1))
    echo "$u $id$after" >>"$JOBS"
    note=""
    [ ! -e "$(unit_file "$u").zwischenstand" ] || note=", setzt am Zwischenstand fort"
    echo "Einheit $u: Auftrag $id${after:+, wartet auf$after}$note"
done
if ! scontrol release "$release" >/dev/null 2>&1; then
    take_back
    fail "scontrol release hat die Aufträge nicht freigegeben; nichts wurde gestartet." 1
fi
trap - INT TERM
echo "$done_count Einheiten waren schon fertig, $count abgeschickt."

if [ "$WAIT" = 0 ]; then
    echo "Aufträge abgeschickt ($JOBS); ein erneuter Aufruf nach ihrem Ende prüft und setzt fort."
    exit 0
fi

# --- Waiting: until no job can run any more. -------------------------------------------
while :; do
    q=$(queue) || {
        sleep "$POLL"
        continue
    }
    sort_jobs "$q"
    if [ -n "$DOOMED" ]; then
        # shellcheck disable=SC2086
        scancel $DOOMED 2>/dev/null || true
        CANCELLED="$CANCELLED${DOOMED# } "
    fi
    [ -n "$OPEN" ] || break
    sleep "$POLL"
done

if [ -z "$FAILED$LOST" ]; then
    echo "Fertig: alle Einheiten bis $MAX Steine je Seite unter Remisgrenze $LIMIT in $DIR."
    exit 0
fi
{
    for f in $FAILED; do
        u=${f%:*} id=${f#*:}
        out=$STATE/einheit-$u-$id.out
        # The last line that is not a progress line says why.
        why=$(grep -v "^Einheit $u (" "$out" 2>/dev/null | grep -v '^[[:space:]]*$' | tail -n 1) || true
        echo "Einheit $u (Auftrag $id) ist fehlgeschlagen: ${why:-keine Ausgabe}"
        echo "  Ausgabe: $out"
    done
    [ -z "$LOST" ] || echo "Nicht gebaut, weil eine Einheit fehlt, die sie brauchen:$LOST."
    echo "Ein erneuter Aufruf mit denselben Argumenten baut, was fehlt; eine abgebrochene Einheit"
    echo "setzt an ihrem Zwischenstand fort. Eine Datei, die ein Auftrag beschädigt nennt,"
    echo "löschen Sie vorher."
} >&2
exit 1
