#!/usr/bin/env bash
# Soak: tools/soak.sh [MINUTES]  (default 30)
#
# Plays computer-against-computer games with `orvane-cli selfplay` under the sanitizer
# build (build-asan, built when missing) for the given time: random seeds and depths,
# taking the single-thread search, the strong search and the parallel search in turn.
# Every game is written as a game file and read back with `orvane-cli game show`, which
# must print exactly what selfplay printed. Any exit code other than 0, any consistency
# message of the engine, any sanitizer report or a differing read-back stops the soak
# with an error and keeps the game's files in build-asan/soak/.
set -euo pipefail
source "$(dirname "$0")/build_dirs.sh"

minuten="${1:-30}"
cli="${ORVANE_SOAK_CLI:-$ORVANE_ROOT/build-asan/cli/orvane-cli}"
if [[ -z "${ORVANE_SOAK_CLI:-}" ]]; then
  [[ -f "$ORVANE_ROOT/build-asan/CMakeCache.txt" ]] || orvane_configure_asan >/dev/null
  cmake --build "$ORVANE_ROOT/build-asan" -j"$ORVANE_JOBS" --target orvane-cli >/dev/null
fi
ordner="$ORVANE_ROOT/build-asan/soak"
rm -rf "$ordner"
mkdir -p "$ordner"
orvane_sanitizer_env

fehlschlag() {
  echo "SOAK FAILED: $*" >&2
  echo "files kept in $ordner" >&2
  exit 1
}

# The only lines a sound game leaves on stderr: the game-end messages of game control.
# Anything else (a consistency message of the engine, a sanitizer report) is a finding.
erlaubt='^Meldung: ((Weiß|Schwarz) gewinnt durch (Zarke|Blockade)\.|Remis durch .*|Die Anzahl der maximalen Züge \(200\) wurde erreicht)$'

# Checks one finished command: exit code 0 and nothing unexpected on stderr.
pruefe_lauf() {
  local rc="$1" name="$2"
  if [[ "$rc" -ne 0 ]] || grep -v -q -E "$erlaubt" "$ordner/$name.err"; then
    cat "$ordner/$name.err" "$ordner/${name%%.*}.cmd" >&2 || true
    fehlschlag "$name (exit $rc)"
  fi
}

# One selfplay game, written and read back.
soak_selfplay() {
  local nr="$1" threads="$2" suche="$3"
  local seed=$(((RANDOM << 15 | RANDOM) % 2147483647))
  local tiefe=$((2 + RANDOM % 4)) # 2..5: a game under the sanitizers takes seconds to a minute
  local name="game$nr"
  local start=$SECONDS
  set +e
  # A game that does not end within 15 minutes hangs.
  timeout 900 "$cli" selfplay --depth "$tiefe" --seed "$seed" --threads "$threads" \
    --engine "$suche" --out "$ordner/$name.zk" >"$ordner/$name.out" 2>"$ordner/$name.err"
  local rc=$?
  set -e
  echo "reproduce: $cli selfplay --depth $tiefe --seed $seed --threads $threads --engine $suche" \
    >"$ordner/$name.cmd"
  pruefe_lauf "$rc" "$name"
  set +e
  timeout 300 "$cli" game show "$ordner/$name.zk" >"$ordner/$name.show" 2>"$ordner/$name.show.err"
  rc=$?
  set -e
  pruefe_lauf "$rc" "$name.show"
  cmp -s "$ordner/$name.out" "$ordner/$name.show" ||
    fehlschlag "$name: game show prints another game than selfplay played"
  local zuege
  zuege=$(grep -c -E '^[0-9]+ [0-9]+\.(\.\.)? (white|black) ' "$ordner/$name.out" || true)
  echo "game $nr: $suche search, depth $tiefe, seed $seed, threads $threads, $zuege moves," \
    "$(tail -n 1 "$ordner/$name.out"), $((SECONDS - start)) s"
  rm -f "$ordner/$name".*
}

# Every third round: a short library build that is stopped by SIGINT after a moment and
# then continued to its end; after each part the file must pass `library check`. The
# stop may come before the first stored position, during a search or while saving.
soak_library() {
  local nr="$1"
  ((nr % 3 == 0)) || return 0
  local name="lib$nr" bib="$ordner/lib$nr.bib"
  local seed=$(((RANDOM << 15 | RANDOM) % 2147483647))
  local letztes=$((1 + RANDOM % 2)) tiefe=$((2 + RANDOM % 3)) threads=$((nr % 2 == 1 ? 1 : 2))
  local tiefen="$tiefe,$tiefe,$tiefe"
  local bau=("$cli" library build "$bib" --active "0-$letztes" --depths "$tiefen"
    --seed "$seed" --threads "$threads")
  echo "reproduce: ${bau[*]}" >"$ordner/$name.cmd"
  set +e
  "${bau[@]}" >"$ordner/$name.out" 2>"$ordner/$name.err" &
  local pid=$!
  sleep "0.$((RANDOM % 10))"
  kill -INT "$pid" 2>/dev/null
  wait "$pid"
  local rc=$?
  set -e
  # 0: finished before the stop came; 3: stopped and saved; 130: the stop came before the
  # program had set up its handler (a sleep of 0 s and a slow sanitizer start), so it ended
  # by the signal itself, before it could have written anything; the check below holds
  # either way.
  [[ $rc -eq 0 || $rc -eq 3 || $rc -eq 130 ]] || fehlschlag "$name: stopped build exited with $rc"
  if [[ -f "$bib" ]]; then
    "$cli" library check "$bib" >"$ordner/$name.check" 2>&1 ||
      fehlschlag "$name: library check after the stop: $(cat "$ordner/$name.check")"
  fi
  set +e
  timeout 900 "${bau[@]}" >"$ordner/$name.out" 2>"$ordner/$name.err"
  rc=$?
  set -e
  [[ $rc -eq 0 ]] || fehlschlag "$name: continued build exited with $rc"
  "$cli" library check "$bib" >"$ordner/$name.check" 2>&1 ||
    fehlschlag "$name: library check after the build: $(cat "$ordner/$name.check")"
  echo "library $nr: segments 0-$letztes at depth $tiefe, seed $seed, threads $threads," \
    "stopped and continued, $(tail -n 1 "$ordner/$name.out")"
  rm -f "$ordner/$name".* "$bib"
}

ende=$((SECONDS + minuten * 60))
nr=0
while ((SECONDS < ende)); do
  nr=$((nr + 1))
  # In turn the single-thread search, the strong search with two threads and the
  # parallel search with two workers (the strong one early, so a short soak plays it).
  case $((nr % 3)) in
    1) soak_selfplay "$nr" 1 classic ;;
    2) soak_selfplay "$nr" 2 strong ;;
    0) soak_selfplay "$nr" 2 classic ;;
  esac
  soak_library "$nr"
done
echo "soak: $nr games in $SECONDS s, no finding"
