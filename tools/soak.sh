#!/usr/bin/env bash
# Soak: tools/soak.sh [MINUTES]  (default 30)
#
# Plays computer-against-computer games with `orvane-cli selfplay` under the sanitizer
# build (build-asan, built when missing) for the given time: random seeds and depths,
# alternating the single-thread and the parallel search. Every game is written as a game
# file and read back with `orvane-cli game show`, which must print exactly what selfplay
# printed. Any exit code other than 0, any consistency message of the engine, any
# sanitizer report or a differing read-back stops the soak with an error and keeps the
# game's files in build-asan/soak/.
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
  local nr="$1" threads="$2"
  local seed=$(((RANDOM << 15 | RANDOM) % 2147483647))
  local tiefe=$((2 + RANDOM % 4)) # 2..5: a game under the sanitizers takes seconds to a minute
  local name="game$nr"
  local start=$SECONDS
  set +e
  # A game that does not end within 15 minutes hangs.
  timeout 900 "$cli" selfplay --depth "$tiefe" --seed "$seed" --threads "$threads" \
    --out "$ordner/$name.zk" >"$ordner/$name.out" 2>"$ordner/$name.err"
  local rc=$?
  set -e
  echo "reproduce: $cli selfplay --depth $tiefe --seed $seed --threads $threads" >"$ordner/$name.cmd"
  pruefe_lauf "$rc" "$name"
  set +e
  timeout 300 "$cli" game show "$ordner/$name.zk" >"$ordner/$name.show" 2>"$ordner/$name.show.err"
  rc=$?
  set -e
  pruefe_lauf "$rc" "$name.show"
  cmp -s "$ordner/$name.out" "$ordner/$name.show" ||
    fehlschlag "$name: game show prints another game than selfplay played"
  local zuege
  zuege=$(grep -c -E '^[0-9]+ (white|black) ' "$ordner/$name.out" || true)
  echo "game $nr: depth $tiefe, seed $seed, threads $threads, $zuege moves," \
    "$(tail -n 1 "$ordner/$name.out"), $((SECONDS - start)) s"
  rm -f "$ordner/$name".*
}

# Hook for the library building: short `library build` runs that are stopped and
# continued, each checked with `library show`. It runs once the command exists.
soak_library() {
  "$cli" library build --help >/dev/null 2>&1 || return 0
  : # to be filled in with the library building command
}

ende=$((SECONDS + minuten * 60))
nr=0
while ((SECONDS < ende)); do
  nr=$((nr + 1))
  # Alternately the single-thread search and the parallel search with two workers.
  soak_selfplay "$nr" $((nr % 2 == 1 ? 1 : 2))
  soak_library "$nr"
done
echo "soak: $nr games in $SECONDS s, no finding"
