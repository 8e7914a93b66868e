#!/usr/bin/env bash
# Takes the README's pictures of the real window under a virtual X server:
# docs/play.png (the play page after the computer thought in the moving phase) and
# docs/valuation.png (its valuation table). Needs xvfb, xauth and imagemagick (import).
#   tools/readme_pictures.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
export ORVANE_BILD_ID="$ordner/id"

xvfb-run -a -s "-screen 0 1920x1200x24" bash -c '
  set -euo pipefail
  QT_QPA_PLATFORM=xcb "$0/tests/app/test_app" --gtest_also_run_disabled_tests \
    --gtest_filter="*ReadmePictures" >"$ORVANE_BILD_ID.log" 2>&1 &
  app=$!
  warte() { for _ in $(seq 600); do [[ -e "$1" ]] && return 0; sleep 0.1; done; return 1; }
  warte "$ORVANE_BILD_ID"
  sleep 1
  import -window "$(cat "$ORVANE_BILD_ID")" docs/play.png
  touch "$ORVANE_BILD_ID.1"
  warte "$ORVANE_BILD_ID.bereit2"
  sleep 1
  import -window "$(cat "$ORVANE_BILD_ID")" -crop 1400x450+0+0 +repage docs/valuation.png
  touch "$ORVANE_BILD_ID.2"
  wait "$app"
' "$build"
echo "docs/play.png docs/valuation.png"
