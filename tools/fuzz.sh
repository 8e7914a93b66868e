#!/usr/bin/env bash
# Runs one fuzz target for a while: tools/fuzz.sh TARGET [SECONDS]  (default 300)
#
# TARGET is one of: game_file library unpack entries setup fen moves notation pgn journal openings db_unit. The target is built
# in build-fuzz with clang when it is missing. It starts from its seeds and regressions
# (tests/fuzz/seeds/TARGET, tests/fuzz/regressions/TARGET) and from what earlier runs
# found (build-fuzz/corpus/TARGET). A crash or a broken property ends the run with an
# error; the input is printed and kept in build-fuzz/findings/TARGET/. Add it to
# tests/fuzz/regressions/TARGET/ once the fault is mended, so ctest replays it.
set -euo pipefail
source "$(dirname "$0")/build_dirs.sh"

ziel="${1:-}"
sekunden="${2:-300}"
if [[ -z "$ziel" || ! " ${ORVANE_FUZZ_TARGETS[*]} " =~ " $ziel " ]]; then
  echo "usage: tools/fuzz.sh TARGET [SECONDS]; TARGET: ${ORVANE_FUZZ_TARGETS[*]}" >&2
  exit 2
fi

programm="$ORVANE_ROOT/build-fuzz/tests/fuzz/fuzz_$ziel"
if [[ ! -x "$programm" || -n "${ORVANE_FUZZ_REBUILD:-}" ]]; then
  [[ -f "$ORVANE_ROOT/build-fuzz/CMakeCache.txt" ]] || orvane_configure_fuzz >/dev/null
  cmake --build "$ORVANE_ROOT/build-fuzz" -j"$ORVANE_JOBS" --target "fuzz_$ziel" >/dev/null
fi

korpus="$ORVANE_ROOT/build-fuzz/corpus/$ziel"
funde="$ORVANE_ROOT/build-fuzz/findings/$ziel"
saat="$ORVANE_ROOT/tests/fuzz/seeds/$ziel"
regressionen="$ORVANE_ROOT/tests/fuzz/regressions/$ziel"
mkdir -p "$korpus" "$funde"
quellen=("$korpus" "$saat")
[[ -d "$regressionen" ]] && quellen+=("$regressionen")

# The text forms stay short; a library or game file needs room for a few entries.
case "$ziel" in
  setup | fen | moves | notation) laenge=512 ;;
  pgn) laenge=4096 ;;
  *) laenge=16384 ;;
esac

orvane_sanitizer_env
cd "$funde"
set +e
"$programm" -max_total_time="$sekunden" -timeout=30 -rss_limit_mb=3072 -max_len="$laenge" \
  -artifact_prefix="$funde/" -print_final_stats=1 "${quellen[@]}" 2>"$funde/log.txt"
rc=$?
set -e
grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::new_units_added)" "$funde/log.txt" || true
if [[ $rc -ne 0 ]]; then
  tail -n 60 "$funde/log.txt"
  for f in "$funde"/crash-* "$funde"/leak-* "$funde"/timeout-* "$funde"/oom-*; do
    [[ -f "$f" ]] || continue
    echo "--- input $f ($(stat -c %s "$f") bytes):"
    od -A d -t x1z -v "$f" | head -n 40
  done
  echo "fuzz target $ziel: FINDING (exit $rc)" >&2
  exit 1
fi
echo "fuzz target $ziel: no finding in $sekunden s"
