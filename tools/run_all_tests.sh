#!/usr/bin/env bash
# Every test of Orvane, stage by stage: tools/run_all_tests.sh [STAGE ...]
#
# Stages (all of them, in this order, when none is named):
#   release     the Release build and its ctest (window tests on the offscreen platform,
#               the parallel tests once more under the thread sanitizer)
#   package     the Debian package built from build/, installed, tried and removed
#               (tools/package_test.sh)
#   distributed library segments built through a single-node Slurm cluster started in a
#               temporary folder and through GNU parallel, stopped and continued, compared
#               with a local build; the database units up to 5 stones a side built
#               through Slurm likewise (tools/distributed_test.sh; installs slurm-wlm, munge
#               and parallel when missing)
#   sanitizers  the whole suite again, built with the address and undefined-behaviour
#               sanitizers; any report fails
#   fuzz        the clang fuzz build and every fuzz target for FUZZ_SECONDS (30) each
#   soak        computer-against-computer games under the sanitizers for SOAK_MINUTES (1)
# A stage is one function named stage_<name>; a new stage is a new function and an
# entry in STAGES. The first failing stage ends the run with an error.
set -euo pipefail
source "$(dirname "$0")/build_dirs.sh"
cd "$ORVANE_ROOT"

FUZZ_SECONDS="${FUZZ_SECONDS:-30}"
SOAK_MINUTES="${SOAK_MINUTES:-1}"
STAGES=(release package distributed sanitizers fuzz soak)

stage_release() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release $(orvane_launcher)
  cmake --build build -j"$ORVANE_JOBS"
  QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$ORVANE_JOBS"
}

stage_package() {
  bash tools/package_test.sh build
}

stage_distributed() {
  # Only orvane-cli is needed; the release stage has usually built it already.
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release $(orvane_launcher) >/dev/null
  cmake --build build -j"$ORVANE_JOBS" --target orvane-cli >/dev/null
  bash tools/distributed_test.sh build
}

stage_sanitizers() {
  # The test discovery runs the test programs while building, so the sanitizer options
  # apply to the build as well.
  orvane_sanitizer_env
  orvane_configure_asan
  cmake --build build-asan -j"$ORVANE_JOBS"
  QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure -j"$ORVANE_JOBS" \
    --timeout 900
}

stage_fuzz() {
  if ! command -v clang++ >/dev/null 2>&1; then
    echo "clang++ is missing: apt-get install -y clang libclang-rt-14-dev" >&2
    return 1
  fi
  orvane_configure_fuzz
  cmake --build build-fuzz -j"$ORVANE_JOBS"
  local ziel
  for ziel in "${ORVANE_FUZZ_TARGETS[@]}"; do
    tools/fuzz.sh "$ziel" "$FUZZ_SECONDS"
  done
}

stage_soak() {
  tools/soak.sh "$SOAK_MINUTES"
}

if (($# > 0)); then STAGES=("$@"); fi
beginn=$SECONDS
for stufe in "${STAGES[@]}"; do
  if ! declare -F "stage_$stufe" >/dev/null; then
    echo "unknown stage: $stufe" >&2
    exit 2
  fi
  echo
  echo "======== stage $stufe ========"
  start=$SECONDS
  # In a subshell outside any condition, so that the first failing command ends the stage.
  set +e
  (
    set -e
    "stage_$stufe"
  )
  rc=$?
  set -e
  if ((rc != 0)); then
    echo "======== stage $stufe FAILED after $((SECONDS - start)) s ========" >&2
    exit 1
  fi
  echo "======== stage $stufe passed in $((SECONDS - start)) s ========"
done
echo
echo "All stages passed (${STAGES[*]}) in $((SECONDS - beginn)) s."
