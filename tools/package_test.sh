#!/usr/bin/env bash
# Builds the Debian package from an existing build folder, installs it with apt-get,
# runs both programs from PATH as a user would, checks where the window keeps its files,
# and removes the package again.
#
#   bash tools/package_test.sh [BUILD_DIR]      (default: build; needs root or sudo)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
als_root=()
[ "$(id -u)" -eq 0 ] || als_root=(sudo)

fehler() { echo "package_test: $*" >&2; exit 1; }

# dpkg-shlibdeps and file find the libraries the programs link; the validators check the
# menu entry and the AppStream data.
"${als_root[@]}" apt-get install -y dpkg-dev file appstream desktop-file-utils >/dev/null

rm -f "$build"/orvane_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/orvane_*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fehler "no single orvane_*.deb in $build"
deb=${debs[0]}
[[ $(basename "$deb") =~ ^orvane_[0-9.]+_[a-z0-9]+\.deb$ ]] || fehler "unexpected name $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
for paket in libqt6widgets6 libqt6gui6 libqt6core6 qt6-translations-l10n; do
  [[ $depends == *"$paket"* ]] || fehler "Depends lacks $paket: $depends"
done
inhalt=$(dpkg-deb -c "$deb")
for datei in ./usr/bin/orvane ./usr/bin/orvane-cli ./usr/share/orvane/ \
  ./usr/share/applications/de.orvane.orvane.desktop \
  ./usr/share/metainfo/de.orvane.orvane.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/de.orvane.orvane.svg \
  ./usr/share/icons/hicolor/48x48/apps/de.orvane.orvane.png \
  ./usr/share/man/man1/orvane-cli.1; do
  grep -q " $datei\$" <<<"$inhalt" || fehler "package lacks $datei"
done

installiert=0
aufraeumen() {
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
  if [ "$installiert" -eq 1 ]; then "${als_root[@]}" apt-get remove -y orvane >/dev/null || true; fi
  rm -rf "${arbeit:-}"
}
trap aufraeumen EXIT
"${als_root[@]}" apt-get install -y "$deb" >/dev/null
installiert=1

# From PATH, outside the source and build folders, with a fresh home folder.
arbeit=$(mktemp -d)
cd "$arbeit"
export HOME="$arbeit/home"
mkdir -p "$HOME"
unset XDG_DATA_HOME
[ "$(command -v orvane-cli)" = /usr/bin/orvane-cli ] || fehler "orvane-cli not found in PATH"
[ "$(command -v orvane)" = /usr/bin/orvane ] || fehler "orvane not found in PATH"

desktop-file-validate /usr/share/applications/de.orvane.orvane.desktop
appstreamcli validate --no-net /usr/share/metainfo/de.orvane.orvane.metainfo.xml >/dev/null

hilfe=$(orvane-cli --help) || fehler "orvane-cli --help failed"
[[ $hilfe == orvane-cli* ]] || fehler "orvane-cli --help printed no help"
orvane-cli bench --seconds 1
orvane-cli selfplay --depth 2 --seed 1 --out partie.zk >selfplay.txt
grep -q "^status: " selfplay.txt || fehler "selfplay printed no status"
orvane-cli game show partie.zk >gezeigt.txt
cmp -s gezeigt.txt selfplay.txt || fehler "game show differs from selfplay"

# The window on the offscreen platform: alive after a few seconds, its data folder made
# in the user's home (with the installation library copied when the package ships one),
# nothing written beside the program.
QT_QPA_PLATFORM=offscreen orvane >orvane.log 2>&1 &
pid=$!
sleep 4
kill -0 "$pid" 2>/dev/null || { cat orvane.log >&2; fehler "orvane ended on its own"; }
daten="$HOME/.local/share/Orvane"
[ -d "$daten" ] || fehler "no data folder $daten"
if [ -f /usr/share/orvane/Sicherung2.bib ]; then
  cmp -s /usr/share/orvane/Sicherung2.bib "$daten/Bibliothek2.bib" || fehler "Bibliothek2.bib is no copy of Sicherung2.bib"
fi
[ ! -e /usr/bin/Bibliothek2.bib ] || fehler "the window wrote into /usr/bin"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
# Ended by the signal (128 + 15) or cleanly.
[ "$status" -eq 143 ] || [ "$status" -eq 0 ] || fehler "orvane exited with $status"

cd /
"${als_root[@]}" apt-get remove -y orvane >/dev/null
installiert=0
[ ! -e /usr/bin/orvane ] && [ ! -e /usr/bin/orvane-cli ] || fehler "programs left after removal"
echo "package_test: $(basename "$deb") built, installed, run and removed"
