#!/usr/bin/env bash
# The distributed library build on a real single-node Slurm cluster and with GNU parallel:
#   tools/distributed_test.sh [BUILD_DIR]   (default build; needs BUILD_DIR/cli/orvane-cli)
#
# Installs slurm-wlm, munge and parallel when they are missing, writes a single-node
# configuration into a temporary folder and starts munged, slurmctld and slurmd there as
# root on the loopback (nothing outside the folder is changed; every daemon is stopped by
# its process id at the end, whatever the outcome). Then, at small depths:
#   - the Slurm script refuses to start, with a German message, while munge or slurmctld
#     is not running;
#   - segments 0-2 built through Slurm with 4 shards and through GNU parallel with 3
#     shards answer every position like "library build" and pass "library check";
#   - a GNU parallel run stopped by SIGTERM half-way, one whose shard is killed
#     (SIGKILL), and a Slurm run whose task is killed are each continued by running the
#     same command again, with the same result;
#   - a job that cannot write its file fails clearly and the library stays readable;
#   - the database units up to 5 stones a side under the draw limit 40, built through
#     Slurm (one job per unit), are byte for byte those of "db build" and pass "db check";
#     a unit whose job is cancelled mid-way keeps its dependants from starting and
#     resumes from its checkpoint when the script runs again; a unit whose prerequisite
#     is damaged fails with the reason and its dependants do not run.
set -euo pipefail
export PATH="$PATH:/usr/sbin:/sbin"
source "$(dirname "$0")/build_dirs.sh"
build="${1:-$ORVANE_ROOT/build}"
cli="$(cd "$build" && pwd)/cli/orvane-cli"
[[ -x "$cli" ]] || { echo "missing $cli: build the release first" >&2; exit 1; }
tools="$ORVANE_ROOT/tools"

missing=()
command -v slurmctld >/dev/null 2>&1 || missing+=(slurm-wlm)
command -v munged >/dev/null 2>&1 || missing+=(munge)
command -v parallel >/dev/null 2>&1 || missing+=(parallel)
if ((${#missing[@]} > 0)); then
  echo "installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" >/dev/null
fi
# The packages may start their own daemons through the init system; ours use their own
# ports, socket and configuration and leave those alone.

ordner=$(mktemp -d /tmp/orvane-distributed.XXXXXX)
# munged wants every folder above its socket searchable by everyone.
chmod 755 "$ordner"
pids=()
aufraeumen() {
  local rc=$?
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  if ((rc != 0)); then
    echo "DISTRIBUTED TEST FAILED; logs:" >&2
    tail -n 20 "$ordner"/log/* 2>/dev/null >&2 || true
  fi
  rm -rf "$ordner"
}
trap aufraeumen EXIT
# A stop from outside (a CI timeout) also runs the clean-up.
trap 'exit 143' TERM
trap 'exit 130' INT

fehlschlag() {
  echo "FAILED: $*" >&2
  exit 1
}

# A free TCP port on the loopback, from 20000 upwards.
freier_port() {
  local p=$1
  while (echo >"/dev/tcp/127.0.0.1/$p") 2>/dev/null; do p=$((p + 1)); done
  echo "$p"
}

# --- configuration ------------------------------------------------------------------
mkdir -p "$ordner"/{munge,state,spool,log,arbeit}
chmod 700 "$ordner/munge" "$ordner/state"
chmod 755 "$ordner/munge" # the socket's folder must be searchable
dd if=/dev/urandom of="$ordner/munge/munge.key" bs=1024 count=1 status=none
chmod 400 "$ordner/munge/munge.key"
knoten=$(hostname -s)
ctld_port=$(freier_port 20817)
slurmd_port=$(freier_port $((ctld_port + 1)))
export SLURM_CONF="$ordner/slurm.conf"
cat >"$SLURM_CONF" <<EOF
ClusterName=orvanetest
SlurmctldHost=$knoten(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$ordner/munge/munge.socket
StateSaveLocation=$ordner/state
SlurmdSpoolDir=$ordner/spool
SlurmctldPidFile=$ordner/slurmctld.pid
SlurmdPidFile=$ordner/slurmd.pid
SlurmctldLogFile=$ordner/log/slurmctld.log
SlurmdLogFile=$ordner/log/slurmd.log
PlugStackConfig=$ordner/plugstack.conf
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
MpiDefault=none
ReturnToService=2
NodeName=$knoten NodeAddr=127.0.0.1 CPUs=$(nproc) State=UNKNOWN
PartitionName=test Nodes=ALL Default=YES MaxTime=INFINITE State=UP
EOF
: >"$ordner/plugstack.conf"

arbeit="$ordner/arbeit"
tiefen=5,5,9
slurm() { WAIT=1 POLL=1 ORVANE_CLI="$cli" "$tools/slurm_library_build.sh" "$@"; }
slurm_db() { WAIT=1 POLL=1 ORVANE_CLI="$cli" "$tools/slurm_db_build.sh" "$@"; }
gnu() { ORVANE_CLI="$cli" "$tools/distributed_library_build.sh" "$@"; }

# Answers like the reference and passes the check.
wie_referenz() {
  "$cli" library check "$1" >/dev/null || fehlschlag "library check $1"
  "$cli" library compare "$arbeit/ref.bib" "$1" || fehlschlag "$1 answers differently"
}

# Waits (at most 60 s) until the command succeeds.
warte_bis() {
  local ende=$((SECONDS + 60))
  until "$@"; do
    ((SECONDS < ende)) || fehlschlag "timed out waiting for: $*"
    sleep 0.05
  done
}

# --- the Slurm scripts without munge or slurmctld -----------------------------------
pruefe_meldung() {
  local erwartet=$1 skript start rc
  for skript in slurm slurm_db; do
    start=$SECONDS rc=0
    if [[ $skript == slurm ]]; then
      slurm "$arbeit/x.bib" 0 0 5 >"$arbeit/out" 2>&1 || rc=$?
    else
      slurm_db "$arbeit/x-db" 40 3 >"$arbeit/out" 2>&1 || rc=$?
    fi
    ((rc == 2)) || fehlschlag "$skript: expected exit code 2 without $erwartet, got $rc"
    grep -q "$erwartet" "$arbeit/out" ||
      fehlschlag "$skript: no message about $erwartet: $(cat "$arbeit/out")"
    ((SECONDS - start <= 25)) || fehlschlag "$skript: the check took $((SECONDS - start)) s"
  done
  [[ ! -e "$arbeit/x.bib" && ! -e "$arbeit/x-db/slurm-40/jobs" ]] || fehlschlag "a job was submitted"
}
pruefe_meldung "munge läuft nicht"

munged -F --socket="$ordner/munge/munge.socket" --key-file="$ordner/munge/munge.key" \
  --pid-file="$ordner/munge/munged.pid" --log-file="$ordner/log/munged.log" \
  --seed-file="$ordner/munge/munged.seed" >/dev/null 2>&1 &
pids+=($!)
warte_bis test -S "$ordner/munge/munge.socket"
pruefe_meldung "slurmctld läuft nicht"

slurmctld -D -i -f "$SLURM_CONF" >"$ordner/log/slurmctld.out" 2>&1 &
pids+=($!)
slurmd -D -f "$SLURM_CONF" -N "$knoten" >"$ordner/log/slurmd.out" 2>&1 &
pids+=($!)
knoten_frei() { [[ "$(sinfo -h -n "$knoten" -o %T 2>/dev/null)" == idle ]]; }
warte_bis knoten_frei
echo "cluster up: node $knoten idle (ports $ctld_port, $slurmd_port)"

# --- whole runs -------------------------------------------------------------------------
"$cli" library build "$arbeit/ref.bib" --active 0-2 --depths "$tiefen" --seed 1 >/dev/null 2>&1
slurm "$arbeit/slurm.bib" 0 2 "$tiefen" 4 >"$arbeit/slurm.log" 2>&1 ||
  fehlschlag "slurm run: $(cat "$arbeit/slurm.log")"
wie_referenz "$arbeit/slurm.bib"
echo "slurm, 4 shards: like the reference"
gnu "$arbeit/gnu.bib" 0 2 "$tiefen" 3 >"$arbeit/gnu.log" 2>&1 ||
  fehlschlag "parallel run: $(cat "$arbeit/gnu.log")"
wie_referenz "$arbeit/gnu.bib"
echo "GNU parallel, 3 shards: like the reference"

# --- stopped and continued --------------------------------------------------------------
# The newest calc process of segment 2 of library $1 (a file name), shard $2 if given.
calc_pid() { pgrep -f -n -- "library calc (.*/)?$1 --segment 2 .*--shard ${2:-}" || true; }
hat_calc() { [[ -n "$(calc_pid "$@")" ]]; }

# GNU parallel, SIGTERM to the script while segment 2 runs.
gnu "$arbeit/term.bib" 0 2 "$tiefen" 3 >"$arbeit/term.log" 2>&1 &
skript=$!
warte_bis hat_calc term.bib
kill -TERM "$skript"
rc=0
wait "$skript" || rc=$?
((rc == 143)) || fehlschlag "SIGTERM: exit code $rc, expected 143: $(cat "$arbeit/term.log")"
gnu "$arbeit/term.bib" 0 2 "$tiefen" 3 >"$arbeit/term.log" 2>&1 || fehlschlag "continuing after SIGTERM"
wie_referenz "$arbeit/term.bib"
echo "GNU parallel stopped by SIGTERM and continued: like the reference"

# GNU parallel, one shard killed: the others finish, the script names it.
gnu "$arbeit/kill.bib" 0 2 "$tiefen" 3 >"$arbeit/kill.log" 2>&1 &
skript=$!
warte_bis hat_calc kill.bib 1/3
kill -KILL "$(calc_pid kill.bib 1/3)"
rc=0
wait "$skript" || rc=$?
((rc == 1)) || fehlschlag "killed shard: exit code $rc, expected 1"
grep -q "Shards 1 fehlgeschlagen" "$arbeit/kill.log" || fehlschlag "the failed shard is not named: $(cat "$arbeit/kill.log")"
gnu "$arbeit/kill.bib" 0 2 "$tiefen" 3 >"$arbeit/kill.log" 2>&1 || fehlschlag "continuing after a killed shard"
wie_referenz "$arbeit/kill.bib"
echo "GNU parallel with a killed shard, continued: like the reference"

# Slurm, one task killed: the import is not started, the script names the task.
slurm "$arbeit/skill.bib" 0 2 "$tiefen" 4 >"$arbeit/skill.log" 2>&1 &
skript=$!
warte_bis hat_calc skill.bib 0/4
kill -KILL "$(calc_pid skill.bib 0/4)"
rc=0
wait "$skript" || rc=$?
((rc == 1)) || fehlschlag "killed task: exit code $rc, expected 1: $(cat "$arbeit/skill.log")"
grep -q "die Aufgaben 0 des Auftrags" "$arbeit/skill.log" ||
  fehlschlag "the failed task is not named: $(cat "$arbeit/skill.log")"
[[ ! -e "$arbeit/skill.bib.slurm/segment-2-t9.ok" ]] || fehlschlag "the import of segment 2 ran"
slurm "$arbeit/skill.bib" 0 2 "$tiefen" 4 >"$arbeit/skill.log" 2>&1 ||
  fehlschlag "continuing after a killed task: $(cat "$arbeit/skill.log")"
grep -q "Segment 1: schon fertig" "$arbeit/skill.log" || fehlschlag "finished segments submitted again"
grep -q "Aufgaben 0)" "$arbeit/skill.log" || fehlschlag "finished tasks submitted again: $(cat "$arbeit/skill.log")"
wie_referenz "$arbeit/skill.bib"
echo "Slurm with a killed task, continued: like the reference"

# --- a job that cannot write --------------------------------------------------------------
# A file size limit of 8 KB, which sbatch passes on to the jobs, lets the expand job of
# segment 2 fail to save the library (about 20 KB): it must say so and leave the file.
"$cli" library build "$arbeit/voll.bib" --active 0-1 --depths "$tiefen" --seed 1 >/dev/null 2>&1
cp "$arbeit/voll.bib" "$arbeit/voll.vorher"
rc=0
(ulimit -f 8 && slurm "$arbeit/voll.bib" 2 2 "$tiefen" 2) >"$arbeit/voll.log" 2>&1 || rc=$?
((rc == 1)) || fehlschlag "unwritable library: exit code $rc, expected 1: $(cat "$arbeit/voll.log")"
grep -q "expand (Auftrag [0-9]*) ist fehlgeschlagen" "$arbeit/voll.log" ||
  fehlschlag "the failed job is not named: $(cat "$arbeit/voll.log")"
grep -qs "Schreiben der Bibliothek nicht möglich" "$arbeit"/voll.bib.slurm/expand-2-*.out ||
  fehlschlag "the job's output does not say what it could not write"
cmp -s "$arbeit/voll.bib" "$arbeit/voll.vorher" || fehlschlag "the library was changed"
echo "a job that cannot write its library fails with a message and leaves the file"

# --- the database through Slurm ---------------------------------------------------------
# Units up to 5 stones a side under the limit 40 (3-3 3-4 3-5 4-4 4-5 5-5; 5-5 needs 4-5).
db_ref="$arbeit/db-ref" db="$arbeit/db"
jobs_db="$db/slurm-40/jobs"
start=$SECONDS
"$cli" db build --max-stones 5 --draw-limit 40 --dir "$db_ref" --threads 2 >/dev/null 2>&1 ||
  fehlschlag "db build --max-stones 5"
echo "db build up to 5 stones locally: $((SECONDS - start)) s"

# Wrong arguments are refused before anything is submitted.
for falsch in "$db 50" "$db 40 10" "$db 40 2" "$db 40 x" "$arbeit/fehlt/db 40"; do
  rc=0
  # shellcheck disable=SC2086 # the cases are split into arguments on purpose
  slurm_db $falsch >"$arbeit/out" 2>&1 || rc=$?
  ((rc == 2)) || fehlschlag "slurm_db_build.sh $falsch: exit code $rc, expected 2: $(cat "$arbeit/out")"
  grep -q "erwartet\|fehlt" "$arbeit/out" || fehlschlag "slurm_db_build.sh $falsch: $(cat "$arbeit/out")"
done
[[ ! -e "$db" ]] || fehlschlag "wrong arguments made the folder"

# Checkpoints after every layer; 4-5's job is cancelled once it has written one.
start=$SECONDS
CHECKPOINT=0 slurm_db "$db" 40 5 >"$arbeit/db.log" 2>&1 &
skript=$!
warte_bis grep -qs '^5-5 ' "$jobs_db"
# While these jobs are queued a second call is refused and changes nothing.
rc=0
slurm_db "$db" 40 5 >"$arbeit/out" 2>&1 || rc=$?
((rc == 2)) && grep -q "noch in der Warteschlange" "$arbeit/out" ||
  fehlschlag "a second call while jobs are queued: exit code $rc: $(cat "$arbeit/out")"
warte_bis test -e "$db/einheit-40-4-5.odb.zwischenstand"
scancel "$(awk '$1 == "4-5" { print $2 }' "$jobs_db")"
rc=0
wait "$skript" || rc=$?
((rc == 1)) || fehlschlag "cancelled unit: exit code $rc, expected 1: $(cat "$arbeit/db.log")"
grep -q "Einheit 4-5 (Auftrag [0-9]*) ist fehlgeschlagen" "$arbeit/db.log" &&
  grep -q "Nicht gebaut, .*: 5-5\." "$arbeit/db.log" ||
  fehlschlag "the cancelled unit and its dependant are not named: $(cat "$arbeit/db.log")"
[[ ! -e "$db/einheit-40-4-5.odb" && ! -e "$db/einheit-40-5-5.odb" ]] ||
  fehlschlag "a cancelled unit or its dependant was written"
! compgen -G "$db/slurm-40/einheit-5-5-*.out" >/dev/null || fehlschlag "5-5 ran without 4-5"
[[ -e "$db/einheit-40-4-5.odb.zwischenstand" ]] || fehlschlag "the checkpoint of 4-5 is gone"
echo "slurm db, 4-5 cancelled mid-way: named, 5-5 not started ($((SECONDS - start)) s)"

# Again, with two threads per job: only 4-5 and 5-5 are submitted, 4-5 resumes.
start=$SECONDS
THREADS=2 slurm_db "$db" 40 5 >"$arbeit/db.log" 2>&1 ||
  fehlschlag "continuing the database: $(cat "$arbeit/db.log")"
grep -q "4 Einheiten waren schon fertig, 2 abgeschickt" "$arbeit/db.log" &&
  grep -q "Einheit 4-5: Auftrag [0-9]*, setzt am Zwischenstand fort" "$arbeit/db.log" ||
  fehlschlag "not only the missing units were submitted: $(cat "$arbeit/db.log")"
grep -qs "Einheit 4-5: .*, fortgesetzt" "$db"/slurm-40/einheit-4-5-*.out ||
  fehlschlag "4-5 did not resume from its checkpoint"
for f in "$db_ref"/*.odb; do
  cmp -s "$f" "$db/${f##*/}" || fehlschlag "${f##*/} differs from db build's"
done
[[ "$(cd "$db" && echo *.odb*)" == "$(cd "$db_ref" && echo *.odb)" ]] ||
  fehlschlag "other files than db build's: $(cd "$db" && echo *.odb*)"
"$cli" db check --draw-limit 40 --dir "$db" --threads 2 >"$arbeit/out" 2>&1 ||
  fehlschlag "db check: $(cat "$arbeit/out")"
slurm_db "$db" 40 5 >"$arbeit/out" 2>&1 && grep -q "Alle 6 Einheiten" "$arbeit/out" ||
  fehlschlag "a complete folder: $(cat "$arbeit/out")"
echo "slurm db continued: byte for byte like db build, db check passes ($((SECONDS - start)) s)"

# A damaged prerequisite: 4-5 fails with the reason and 5-5 never runs. The first call
# returns at once (WAIT=0) and leaves 5-5 waiting for ever; the next cancels it and reports.
start=$SECONDS
kaputt="$arbeit/db-kaputt"
mkdir "$kaputt"
cp "$db_ref"/einheit-40-3-?.odb "$db_ref/einheit-40-4-4.odb" "$kaputt/"
truncate -s -1 "$kaputt/einheit-40-4-4.odb"
WAIT=0 ORVANE_CLI="$cli" "$tools/slurm_db_build.sh" "$kaputt" 40 5 >"$arbeit/db.log" 2>&1 ||
  fehlschlag "WAIT=0: $(cat "$arbeit/db.log")"
id45=$(awk '$1 == "4-5" { print $2 }' "$kaputt/slurm-40/jobs")
id55=$(awk '$1 == "5-5" { print $2 }' "$kaputt/slurm-40/jobs")
vorbei() { ! squeue -h -t PD,R,CG -o %i | grep -qx "$1"; }
warte_bis vorbei "$id45"
rc=0
slurm_db "$kaputt" 40 5 >"$arbeit/db.log" 2>&1 || rc=$?
((rc == 1)) || fehlschlag "damaged prerequisite: exit code $rc, expected 1: $(cat "$arbeit/db.log")"
grep -q "nie mehr starten können, abgebrochen: $id55\." "$arbeit/db.log" &&
  grep -q "Einheit 4-5 (Auftrag [0-9]*) ist fehlgeschlagen: .*einheit-40-4-4.odb" "$arbeit/db.log" &&
  grep -q "Nicht gebaut, .*: 5-5\." "$arbeit/db.log" ||
  fehlschlag "the damaged prerequisite is not named: $(cat "$arbeit/db.log")"
! compgen -G "$kaputt/slurm-40/einheit-5-5-*.out" >/dev/null || fehlschlag "5-5 ran on a damaged prerequisite"
[[ ! -e "$kaputt/einheit-40-4-5.odb" ]] || fehlschlag "4-5 was written"
echo "slurm db, damaged prerequisite: named, its dependants not started ($((SECONDS - start)) s)"

echo "distributed test passed"
