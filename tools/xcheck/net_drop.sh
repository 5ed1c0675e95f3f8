#!/usr/bin/env bash
# A network war in the window whose host goes away mid-match (killed: not a
# word more from it): once the link has been silent 4 s the window pauses the
# war with the countdown of the 30 s it waits, and Esc leaves it for the menus.
# Usage: tools/xcheck/net_drop.sh GAME_DIR [SHOT_DIR]
set -euo pipefail
game=$(cd "$1" && pwd)
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
for tool in Xvfb xdotool xwininfo import convert; do
  command -v "$tool" >/dev/null || { echo "net_drop: $tool is missing (scripts/setup.sh installs it with ZARVO_TEST_PACKAGES=1)"; exit 1; }
done
source "$(dirname "$0")/xdisplay.sh"
xdisplay_start 131 640x480

failed=0
check() {  # check NAME CONDITION...
  local name=$1
  shift
  if "$@"; then echo "ok   $name"; else echo "FAIL $name"; failed=1; fi
}
differs() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" != "0" ]; }

mkdir -p "$work/hosthome"
"$game/zarvo-headless" --host 0 --no-upnp --war deathmatch:kortteli --frames 100000 --pace --data "$game" \
  --home "$work/hosthome" >"$work/host.out" 2>&1 &
hostpid=$!
pids+=($hostpid)
port=
for _ in $(seq 50); do
  port=$(sed -n 's/^listening on port //p' "$work/host.out")
  [ -n "$port" ] && break
  sleep 0.1
done
dir="$work/joiner"
mkdir -p "$dir"
for sub in kuvat äänet kentät; do ln -s "$game/$sub" "$dir/$sub"; done
cp "$game/data.dat" "$dir/"
printf '[asetukset]\nmusiikit=0\näänet=0\n' >"$dir/zarvo.INI"
(cd "$dir" && SDL_AUDIODRIVER=dummy exec "$game/zarvo" --windowed --join "127.0.0.1:$port") >"$dir/zarvo.log" 2>&1 &
zpid=$!
pids+=($zpid)
sleep 4  # the load, the war's start, a little of the match
wid=$(xdotool search --name Zarvo | head -n 1)
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid" || true
import -window root "$shots/net-playing.png"
kill "$hostpid"
sleep 7  # 4 s of silence, then the countdown a few seconds on
import -window root "$shots/net-dropped.png"
check "the window answers while the war waits (the game runs)" kill -0 "$zpid"
check "the war paused for the lost link" grep -q "yhteys katkesi ruudussa" "$dir/zarvo.log"
check "the pause is on the screen" differs "$shots/net-playing.png" "$shots/net-dropped.png"
xdotool key Escape
sleep 1.5
import -window root "$shots/net-left.png"
check "Esc left the waiting war" grep -q "verkkosota keskeytettiin" "$dir/zarvo.log"
check "the menus show after it" differs "$shots/net-dropped.png" "$shots/net-left.png"
echo "screenshots in $shots"
exit $failed
