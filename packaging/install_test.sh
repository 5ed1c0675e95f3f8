#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root and plays a short
# scripted war with the installed zarvo-headless from a read-only data folder
# and a fresh home: the settings must land in the home folder, nothing under
# the data folder may change, nothing in the folder it was started from.
# Also validates the desktop entry, the AppStream file and the manual pages.
# Usage: packaging/install_test.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

fail() { echo "install test: FAILED: $*" >&2; exit 1; }
passed=0
ok() { echo "ok: $*"; passed=$((passed + 1)); }

cmake --build "$build" --target package
deb=$(ls -t "$build"/zarvo_*.deb | head -n 1)
echo "== package $deb: $(stat -c %s "$deb") bytes"
dpkg-deb --info "$deb"
echo "== files"
dpkg-deb --contents "$deb" | awk '{ printf "%10s %s\n", $3, $6 }'
echo "== $(dpkg-deb --contents "$deb" | grep -vc '/$') files, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"

scratch=$(mktemp -d /tmp/zarvo-install-XXXXXX)
trap 'chmod -R u+w "$scratch" 2>/dev/null; rm -rf "$scratch"' EXIT
root=$scratch/root
dpkg -x "$deb" "$root"
data=$root/usr/share/games/zarvo

# The package's dependencies are met on this machine (nothing is installed).
dpkg --dry-run -i "$deb" >/dev/null || fail "dpkg would not install $deb"
ok "dpkg accepts the package and its dependencies"

desktop-file-validate "$root/usr/share/applications/zarvo.desktop" || fail "desktop entry"
ok "desktop-file-validate"
grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
  "$root/usr/share/doc/zarvo/copyright" || fail "no machine-readable /usr/share/doc/zarvo/copyright"
ok "/usr/share/doc/zarvo/copyright"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || fail "AppStream file"
ok "appstreamcli validate"
for size in 32 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/zarvo.png
  [ -f "$icon" ] || fail "no $size px icon"
  file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "icon: $(file "$icon")"
done
ok "icons at 32, 64, 128 and 256 px"
for page in zarvo zarvo-headless; do
  warnings=$(zcat "$root/usr/share/man/man6/$page.6.gz" | LC_ALL=C.UTF-8 groff -ww -z -man -t 2>&1)
  [ -z "$warnings" ] || fail "manual page $page: $warnings"
done
ok "manual pages"

# The installed programs are found where the package puts them, and run.
"$root/usr/games/zarvo" --version | grep -q '^zarvo ' || fail "zarvo --version"
ok "zarvo --version: $("$root/usr/games/zarvo" --version)"

# A read-only data folder, and what lies in it before the run.
chmod -R a-w "$data"
manifest() { (cd "$data" && find . -printf '%y %m %s %p\n' | LC_ALL=C sort && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum); }
before=$(manifest)

cat > "$scratch/war.txt" <<'SCRIPT'
# Both riders throttle, turn and fire for a few seconds.
10 key down up
10 key down e
40 key down ctrl
40 key down tab
60 key down left
60 key down f
120 key up left
120 key up f
200 key up ctrl
200 key up tab
SCRIPT
home=$scratch/home
mkdir -p "$home" "$scratch/cwd"
echo "== an installed run: HOME=$home, started in an empty folder"
(cd "$scratch/cwd" && env -i PATH=/usr/bin:/bin HOME="$home" \
  "$root/usr/games/zarvo-headless" --war deathmatch:rengas --frames 300 --script "$scratch/war.txt" \
  --state 300="$scratch/state.json") || fail "the installed zarvo-headless failed"
grep -q '"screenmode": *"peli"' "$scratch/state.json" || fail "no match played: $(head -c 300 "$scratch/state.json")"
ok "the war was played on the installed data"
player=$home/.local/share/zarvo
[ -f "$player/zarvo.INI" ] || fail "no zarvo.INI in $player"
ok "zarvo.INI in the player's folder: $(cd "$home" && find . -type f | LC_ALL=C sort | tr '\n' ' ')"
[ "$(manifest)" = "$before" ] || fail "the run changed the data folder: $(diff <(echo "$before") <(manifest) | head)"
ok "nothing written under $data"
[ -z "$(ls -A "$scratch/cwd")" ] || fail "the run wrote in the folder it started in: $(ls -A "$scratch/cwd")"
ok "nothing written in the folder the run started in"
echo "replays: the game makes none yet, so their check is left out"

echo "== named folders: --data and --home"
home2=$scratch/home2
(cd "$scratch/cwd" && env -i PATH=/usr/bin:/bin "$root/usr/games/zarvo-headless" --data "$data" --home "$home2" \
  --war kilpa:satama --frames 120) || fail "zarvo-headless --data --home failed"
[ -f "$home2/zarvo.INI" ] || fail "no zarvo.INI in $home2"
[ "$(manifest)" = "$before" ] || fail "the run changed the data folder"
ok "--data and --home: zarvo.INI in $home2, the data folder unchanged"

echo "== English from the installed catalogue"
[ -f "$root/usr/share/locale/en/LC_MESSAGES/zarvo.mo" ] || fail "no /usr/share/locale/en/LC_MESSAGES/zarvo.mo"
(cd "$scratch/cwd" && env -i PATH=/usr/bin:/bin HOME="$home" "$root/usr/games/zarvo-headless" --lang en \
  --war deathmatch:rengas --shop --frames 30 --shot 30="$scratch/en.png") 2>"$scratch/en.err" ||
  fail "zarvo-headless --lang en failed: $(cat "$scratch/en.err")"
! grep -q "stay Finnish" "$scratch/en.err" || fail "the installed game found no catalogue: $(cat "$scratch/en.err")"
ok "the installed game reads its English catalogue"

echo "$passed passed, 0 failed"
