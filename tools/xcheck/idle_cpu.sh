#!/usr/bin/env bash
# The CPU share of the windowed game's main thread over 10 s, on the menus
# and in a match, under Xvfb (1280 x 960, no window manager). A measurement
# for the record, not a test.
# Usage: tools/xcheck/idle_cpu.sh GAME_DIR
set -euo pipefail
game=$(cd "$1" && pwd)
source "$(dirname "$0")/xdisplay.sh"
xdisplay_start 81
for sub in kuvat äänet kentät; do ln -s "$game/$sub" "$work/$sub"; done
cp "$game/data.dat" "$work/"
printf '[asetukset]\nmusiikit=0\näänet=0\n' >"$work/zarvo.INI"
(cd "$work" && SDL_AUDIODRIVER=dummy exec "$game/zarvo") >"$work/zarvo.log" 2>&1 &
zpid=$!
pids+=($zpid)
sleep 4
ticks() { awk '{print $14 + $15}' "/proc/$zpid/task/$zpid/stat"; }
share() {  # the main thread's share of one core over 10 s, in per cent
  local hz a b
  hz=$(getconf CLK_TCK)
  a=$(ticks)
  sleep 10
  b=$(ticks)
  echo $(((b - a) * 100 / (hz * 10)))
}
echo "menus: $(share)% of a core"
# Into a match: "uusi sota", the first level, "deathmatch", Esc in the shop.
xdotool mousemove 640 320 click 1
sleep 0.5
xdotool mousemove 906 342 click 1
sleep 0.5
xdotool mousemove 326 368 click 1
sleep 1
xdotool key Escape
sleep 3
[ -n "${IDLE_SHOT:-}" ] && import -window root "$IDLE_SHOT"
echo "match: $(share)% of a core"
