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
source "$(dirname "$0")/xdisplay.sh"
xdisplay_need net_esc Xvfb xdotool xwininfo import convert
xdisplay_start 121 640x480

xdisplay_host "$work/hostile.out" "$hostile" host 0 stall 60 "$game/kentät/kortteli.sce"
dir="$work/joiner"
xdisplay_join "$dir" "$game" "$port"  # the load, the war's start, and the second of waiting
import -window root "$shots/net-waiting.png"
xdotool key Escape
sleep 1.5
import -window root "$shots/net-left.png"
check "the window answers while the war waits (the game runs)" kill -0 "$zpid"
check "Esc left the waiting war" grep -q "verkkosota keskeytettiin" "$dir/zarvo.log"
check "the menus show after it" differs "$shots/net-waiting.png" "$shots/net-left.png"
echo "screenshots in $shots"
echo "net_esc: $passed passed, $failed failed"
[ "$failed" = 0 ]
