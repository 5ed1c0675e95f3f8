#!/usr/bin/env bash
# The windowed game in English on a real X display (Xvfb), with no window
# manager and with openbox, in both display modes: the first start follows
# LANG=en_US.UTF-8, the main page and the settings page show English, and
# Enter on the settings page's language line turns the texts Finnish at once
# and keeps the choice in zarvo.INI. Screenshots for a look go to SHOT_DIR.
# Usage: tools/xcheck/language_x.sh GAME_DIR [SHOT_DIR]
set -euo pipefail
game=$(cd "$1" && pwd)
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
source "$(dirname "$0")/xdisplay.sh"
xdisplay_need language_x Xvfb xdotool xwininfo import
xdisplay_start 93

key() { xdotool key --delay 120 "$@"; sleep 0.3; }

run_case() {  # run_case NAME MODE [WM]
  local name=$1 mode=$2 wm=${3:-}
  local wmpid=
  [ -z "$wm" ] || xdisplay_wm "$wm" "$work/$name-wm.log"
  local dir="$work/$name"
  xdisplay_folder "$dir" "$game" "tarkkuus=$mode"$'\n'
  (cd "$dir" && LANGUAGE= LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8 SDL_AUDIODRIVER=dummy exec "$game/zarvo") \
    >"$dir/zarvo.log" 2>&1 &
  local zpid=$!
  pids+=($zpid)
  sleep 3  # the window and the load
  xdotool mousemove 640 300
  sleep 0.3
  import -window root "$shots/$name-main.png"
  # "settings", the second caption, at 235 of 480 on the doubled picture.
  xdotool mousemove 640 470 click 1
  sleep 0.8
  import -window root "$shots/$name-settings.png"
  # Up from the first line wraps to the last, the language line; Enter.
  key Up
  key Return
  sleep 2  # the game reloads for its pictures
  import -window root "$shots/$name-settings-fi.png"
  key Escape
  key Escape
  for _ in $(seq 50); do kill -0 "$zpid" 2>/dev/null || break; sleep 0.1; done
  check "$name: the game ended on Esc" bash -c "! kill -0 $zpid 2>/dev/null"
  check "$name: the choice is kept" grep -q '^kieli=suomi' "$dir/zarvo.INI"
  check "$name: the English and the Finnish settings page differ" \
    differs "$shots/$name-settings.png" "$shots/$name-settings-fi.png"
  if [ -n "$wmpid" ]; then kill "$wmpid" 2>/dev/null || true; wait "$wmpid" 2>/dev/null || true; fi
}

run_case bare-640 dm640x480x8
run_case bare-320 dm320x240x8
run_case openbox-640 dm640x480x8 openbox
echo "language_x: $passed passed, $failed failed; shots in $shots"
[ "$failed" = 0 ]
