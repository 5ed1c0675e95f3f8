#!/usr/bin/env bash
# The windowed game on a real X display (Xvfb), with no window manager and
# with openbox: the window must cover the screen, the picture fill it, a
# click on a caption where it shows must open its page, Alt+Enter must switch
# to a window and back, and Esc on the main page must end the game cleanly.
# Usage: tools/xcheck/bare_x.sh GAME_DIR [SHOT_DIR]
set -euo pipefail
game=$(cd "$1" && pwd)
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
source "$(dirname "$0")/xdisplay.sh"
xdisplay_need bare_x Xvfb xdotool xwininfo import convert
xdisplay_start 91

pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }
not_black() { [ "$(pixel "$1" "$2" "$3")" != "srgb(0,0,0)" ] && [ "$(pixel "$1" "$2" "$3")" != "black" ]; }
geometry() {  # the game window's size and place, as xwininfo gives them
  xwininfo -root -tree >"$work/tree.txt" 2>/dev/null || true
  awk '/"Zarvo"/ {print $(NF-1); exit}' "$work/tree.txt"
}

run_case() {  # run_case NAME [WM]
  local name=$1 wm=${2:-}
  local wmpid=
  [ -z "$wm" ] || xdisplay_wm "$wm" "$work/$name-wm.log"
  local dir="$work/$name"
  xdisplay_folder "$dir" "$game"
  (cd "$dir" && SDL_AUDIODRIVER=dummy exec "$game/zarvo") >"$dir/zarvo.log" 2>&1 &
  local zpid=$!
  pids+=($zpid)
  local geo=
  for _ in $(seq 100); do
    geo=$(geometry || true)
    [ "$geo" = "1280x960+0+0" ] && break
    sleep 0.1
  done
  sleep 1.5  # the load
  check "$name: the window covers the screen ($geo)" [ "$geo" = "1280x960+0+0" ]
  xdotool mousemove 640 300
  sleep 0.3
  import -window root "$shots/$name-main.png"
  check "$name: the picture reaches the top left corner" not_black "$shots/$name-main.png" 4 4
  check "$name: the picture reaches the bottom right corner" not_black "$shots/$name-main.png" 1275 955
  # "asetukset" shows centred at (640, 470) on a 1280 x 960 screen: a click
  # there opens the settings page, whose back button lights the bottom right.
  xdotool mousemove 640 470 click 1
  sleep 0.7
  import -window root "$shots/$name-settings.png"
  check "$name: a click on the caption opens its page" \
    differs "$shots/$name-main.png" "$shots/$name-settings.png" 240x64+1040+896
  xdotool key Escape  # back to the main page
  sleep 0.5
  xdotool key alt+Return
  sleep 0.7
  local small
  small=$(geometry)
  check "$name: Alt+Enter makes a window ($small)" [ "$small" != "1280x960+0+0" ]
  xdotool key alt+Return
  sleep 0.7
  check "$name: Alt+Enter covers the screen again ($(geometry))" [ "$(geometry)" = "1280x960+0+0" ]
  xdotool mousemove 640 300
  sleep 0.3
  import -window root "$shots/$name-end.png" 2>/dev/null || true
  # Esc once; again if the window had not taken the keyboard back yet after
  # the switches (the game ends at the first Esc that reaches it).
  local code=0
  for _ in 1 2 3; do
    xdotool key Escape
    for _ in $(seq 20); do kill -0 "$zpid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$zpid" 2>/dev/null || break
  done
  if kill -0 "$zpid" 2>/dev/null; then kill "$zpid"; code=124; else wait "$zpid" || code=$?; fi
  check "$name: Esc on the main page ends the game (exit $code)" [ "$code" = 0 ]
  if [ -n "$wmpid" ]; then kill "$wmpid" 2>/dev/null || true; wait "$wmpid" 2>/dev/null || true; fi
}

[ "${XCHECK_ONLY:-}" = openbox ] || run_case bare
if command -v openbox >/dev/null; then run_case openbox openbox; else echo "openbox missing: only the bare display checked"; fi
echo "screenshots in $shots"
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
