#!/usr/bin/env bash
# A network war in the window whose other side stops sending (a hostile host
# that starts a war and then says nothing, though its link stays up): after a
# second the window says it waits, and Esc leaves the war for the menus.
# Usage: tools/xcheck/net_esc.sh GAME_DIR HOSTILEPEER_EXE [SHOT_DIR]
set -euo pipefail
game=$(cd "$1" && pwd)
hostile=$2
shots=${3:-$(mktemp -d)}
mkdir -p "$shots"
for tool in Xvfb xdotool xwininfo import convert; do
  command -v "$tool" >/dev/null || { echo "net_esc: $tool is missing (scripts/setup.sh installs it with ZARVO_TEST_PACKAGES=1)"; exit 1; }
done
source "$(dirname "$0")/xdisplay.sh"
xdisplay_start 121 640x480

failed=0
check() {  # check NAME CONDITION...
  local name=$1
  shift
  if "$@"; then echo "ok   $name"; else echo "FAIL $name"; failed=1; fi
}
differs() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" != "0" ]; }

"$hostile" host 0 stall 60 "$game/kentät/kortteli.sce" >"$work/hostile.out" 2>&1 &
pids+=($!)
port=
for _ in $(seq 50); do
  port=$(sed -n 's/^listening on port //p' "$work/hostile.out")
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
sleep 4  # the load, the war's start, and the second of waiting
wid=$(xdotool search --name Zarvo | head -n 1)
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid" || true
import -window root "$shots/net-waiting.png"
xdotool key Escape
sleep 1.5
import -window root "$shots/net-left.png"
check "the window answers while the war waits (the game runs)" kill -0 "$zpid"
check "Esc left the waiting war" grep -q "verkkosota keskeytettiin" "$dir/zarvo.log"
check "the menus show after it" differs "$shots/net-waiting.png" "$shots/net-left.png"
echo "screenshots in $shots"
exit $failed
