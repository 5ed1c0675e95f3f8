#!/usr/bin/env bash
# A network war in the window whose host goes away mid-match (killed: not a
# word more from it): once the link has been silent 4 s the window pauses the
# war with the countdown of the 30 s it waits, and Esc leaves it for the menus.
# Usage: tools/xcheck/net_drop.sh GAME_DIR [SHOT_DIR]
set -euo pipefail
game=$(cd "$1" && pwd)
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
source "$(dirname "$0")/xdisplay.sh"
xdisplay_need net_drop Xvfb xdotool xwininfo import convert
xdisplay_start 131 640x480

mkdir -p "$work/hosthome"
xdisplay_host "$work/host.out" "$game/zarvo-headless" --host 0 --no-upnp --war deathmatch:kortteli \
  --frames 100000 --pace --data "$game" --home "$work/hosthome"
dir="$work/joiner"
xdisplay_join "$dir" "$game" "$port"  # the load, the war's start, a little of the match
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
echo "net_drop: $passed passed, $failed failed"
[ "$failed" = 0 ]
