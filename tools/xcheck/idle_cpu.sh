#!/usr/bin/env bash
# The windowed game's processor use under Xvfb: the whole process (every
# thread: the game's, SDL's, a driver's) as a share of one core, on the
# menus, in the shop and in a match, each over a few seconds, and the
# process's peak memory. A measurement for the record, not a test.
# Usage: tools/xcheck/idle_cpu.sh GAME_DIR [SIZE] [wm]
#   SIZE: the X screen, 1280x960 (default) or 640x480 ...; "wm" runs openbox.
#   ZARVO_BIN: another build of the game to run on GAME_DIR's data.
#   ZARVO_PRESENT=renderer|surface: the window's way of presenting.
set -euo pipefail
game=$(cd "$1" && pwd)
size=${2:-1280x960}
wm=${3:-}
bin=${ZARVO_BIN:-$game/zarvo}
seconds=${IDLE_SECONDS:-8}
source "$(dirname "$0")/xdisplay.sh"
xdisplay_start 81 "$size"
[ "$wm" != wm ] || xdisplay_wm openbox "$work/openbox.log"
xdisplay_folder "$work" "$game"
(cd "$work" && SDL_AUDIODRIVER=dummy exec "$bin") >"$work/zarvo.log" 2>&1 &
zpid=$!
pids+=($zpid)
sleep 4
# The process's own line sums every thread it has had.
ticks() { awk '{print $14 + $15}' "/proc/$zpid/stat"; }
share() {  # the process's share of one core over $seconds, in per cent
  local hz a b
  hz=$(getconf CLK_TCK)
  a=$(ticks)
  sleep "$seconds"
  b=$(ticks)
  echo $(((b - a) * 100 / (hz * seconds)))
}
threads() { ls "/proc/$zpid/task" | wc -l; }
peak() { awk '/VmHWM/ {printf "%d MB", $2 / 1024}' "/proc/$zpid/status"; }
# Menu points are given on the 640 x 480 picture, scaled as the window shows it.
w=${size%x*}
h=${size#*x}
k=$((w / 640 < h / 480 ? w / 640 : h / 480))
[ "$k" -ge 1 ] || k=1
ox=$(((w - 640 * k) / 2))
oy=$(((h - 480 * k) / 2))
click() { xdotool mousemove $((ox + $1 * k)) $((oy + $2 * k)) click 1; sleep 0.7; }
label="$size${wm:+ openbox}${ZARVO_PRESENT:+ $ZARVO_PRESENT}"
echo "$label menus: $(share)% of a core, $(threads) threads, peak $(peak)"
# "uusi sota", the first level, "deathmatch": the shop; Esc there: the match.
click 320 160
click 453 171
click 163 184
sleep 1
echo "$label shop: $(share)% of a core, peak $(peak)"
xdotool key Escape
sleep 3
[ -n "${IDLE_SHOT:-}" ] && import -window root "$IDLE_SHOT"
echo "$label match: $(share)% of a core, $(threads) threads, peak $(peak)"
