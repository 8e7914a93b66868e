# Sourced by the test scripts: the build folders they share and how each is configured.
#   build       Release (g++), as the README builds it
#   build-asan  g++ with the address and undefined-behaviour sanitizers, no recovery
#   build-fuzz  clang with libFuzzer and the same sanitizers, only the libraries and the
#               fuzz programs
# ccache is used when it is installed.

ORVANE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ORVANE_JOBS="${ORVANE_JOBS:-$(nproc)}"
ORVANE_SANITIZE="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

orvane_launcher() {
  if command -v ccache >/dev/null 2>&1; then echo "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"; fi
}

# The options every program of a sanitizer build runs with: any report ends the program
# with an error; leaks are reported too, except the few in system libraries named in
# tools/lsan.supp.
orvane_sanitizer_env() {
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  export LSAN_OPTIONS="suppressions=$ORVANE_ROOT/tools/lsan.supp:print_suppressions=0"
}

orvane_configure_asan() {
  # -O1 keeps the search tests fast enough; Debug keeps the assertions. With the
  # sanitizers gcc 12 warns falsely about uninitialised members inside <regex>; the
  # Release build keeps that warning.
  cmake -S "$ORVANE_ROOT" -B "$ORVANE_ROOT/build-asan" -DCMAKE_BUILD_TYPE=Debug \
    -DORVANE_TSAN_TESTS=OFF -DORVANE_WERROR_IN_CI=OFF "-DCMAKE_CXX_FLAGS=-O1 $ORVANE_SANITIZE -Wno-maybe-uninitialized" \
    $(orvane_launcher)
}

orvane_configure_fuzz() {
  cmake -S "$ORVANE_ROOT" -B "$ORVANE_ROOT/build-fuzz" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER=clang++ -DORVANE_BUILD_GUI=OFF -DORVANE_BUILD_TESTS=OFF \
    -DORVANE_FUZZ=ON -DORVANE_WERROR_IN_CI=OFF "-DCMAKE_CXX_FLAGS=-O1 -fsanitize=fuzzer-no-link $ORVANE_SANITIZE" \
    $(orvane_launcher)
}

# The fuzz targets, one per input the program reads.
ORVANE_FUZZ_TARGETS=(game_file library unpack entries setup fen moves notation pgn journal openings db_unit)
