#!/usr/bin/env bash
# The window's two ways of presenting on a real X display (Xvfb, whose
# OpenGL is Mesa's software one): SDL's renderer and the window surface
# filled by the game's own scaler must show the same pixels on the main
# menu (all but its bottom 28 rows, where the ticker runs on), full screen
# at 1280 x 960 (twice the picture) and 640 x 480 (once), with and without
# a window manager.
# Usage: tools/xcheck/present_paths.sh GAME_DIR [SHOT_DIR]
set -euo pipefail
game=$(cd "$1" && pwd)
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
source "$(dirname "$0")/xdisplay.sh"
xdisplay_folder "$work" "$game"
run=0
for size in 1280x960 640x480; do
  for wm in "" wm; do
    run=$((run + 1))
    xdisplay_start $((70 + run)) "$size"
    xpid=${pids[-1]}
    [ -z "$wm" ] || xdisplay_wm openbox "$work/openbox.log"
    for path in renderer surface; do
      printf '[asetukset]\nmusiikit=0\näänet=0\n' >"$work/zarvo.INI"
      (cd "$work" && ZARVO_PRESENT=$path SDL_AUDIODRIVER=dummy exec "$game/zarvo") >"$work/zarvo.log" 2>&1 &
      zpid=$!
      sleep 5
      import -window root "$shots/$size${wm:+-wm}-$path.png"
      kill "$zpid"
      wait "$zpid" 2>/dev/null || true
    done
    [ -z "$wm" ] || kill "$wmpid"
    kill "$xpid"
    sleep 0.5
    k=$((${size%x*} / 640))
    crop=$((640 * k))x$((452 * k))+0+0
    for path in renderer surface; do
      convert "$shots/$size${wm:+-wm}-$path.png" -crop "$crop" +repage "$work/$path.png"
    done
    diff=$(compare -metric AE "$work/renderer.png" "$work/surface.png" null: 2>&1 || true)
    if [ "$diff" = 0 ]; then echo "ok   $size${wm:+ openbox}: the same pixels"
    else echo "FAIL $size${wm:+ openbox}: $diff pixels differ ($shots)"; failed=1; fi
  done
done
exit $failed
