# Shared by the X display scripts (sourced): a scratch folder `work`, the
# background processes `pids` ended on exit, and
#   xdisplay_need NAME TOOL...    each tool on the PATH, or NAME says which is missing
#   xdisplay_start FIRST [SIZE]   Xvfb (1280 x 960, or SIZE) on a display number
#                                 nobody uses (from FIRST on), waited for until it answers
#   xdisplay_wm WM LOG            a window manager on it (its pid in `wmpid`)
#   xdisplay_folder DIR GAME [INI] a game folder of the game's data, with a
#                                 settings file of no sound (and INI's lines)
#   xdisplay_host LOG COMMAND...  a network host started (its pid in `hostpid`)
#                                 and waited for until it prints its `port`
#   xdisplay_join DIR GAME PORT   the windowed game in a game folder DIR joining
#                                 127.0.0.1:PORT (its pid in `zpid`), given 4 s to
#                                 load and start the war, and the keyboard
#   check NAME CONDITION...       one check: counted in `passed`, `failed`
#   differs A B [CROP]            two screenshots (or their CROP) differ
work=$(mktemp -d)
pids=()
passed=0
failed=0
# A first start follows the locale's language; the checks look at the
# Finnish game unless they ask for another.
export LC_ALL=C.UTF-8 LANGUAGE=
xdisplay_cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap xdisplay_cleanup EXIT

xdisplay_need() {  # xdisplay_need NAME TOOL...
  local name=$1 tool
  shift
  for tool in "$@"; do
    command -v "$tool" >/dev/null || {
      echo "$name: $tool is missing (scripts/setup.sh installs it with ZARVO_TEST_PACKAGES=1)"
      exit 1
    }
  done
}

xdisplay_start() {  # xdisplay_start FIRST [SIZE]
  local disp=$1 size=${2:-1280x960}
  while [ -e "/tmp/.X11-unix/X$disp" ] || [ -e "/tmp/.X$disp-lock" ]; do disp=$((disp + 1)); done
  export DISPLAY=:$disp
  Xvfb "$DISPLAY" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
}

xdisplay_wm() {  # xdisplay_wm WM LOG
  "$1" >"$2" 2>&1 &
  wmpid=$!
  pids+=($wmpid)
  sleep 1
}

xdisplay_folder() {  # xdisplay_folder DIR GAME [INI_LINES]
  local dir=$1 game=$2 sub
  mkdir -p "$dir"
  for sub in kuvat äänet kentät locale; do [ -e "$game/$sub" ] && ln -s "$game/$sub" "$dir/$sub"; done
  cp "$game/data.dat" "$dir/"
  printf '[asetukset]\nmusiikit=0\näänet=0\n%s' "${3:-}" >"$dir/zarvo.INI"
}

xdisplay_host() {  # xdisplay_host LOG COMMAND...
  local log=$1
  shift
  "$@" >"$log" 2>&1 &
  hostpid=$!
  pids+=($hostpid)
  port=
  for _ in $(seq 50); do
    port=$(sed -n 's/^listening on port //p' "$log")
    [ -n "$port" ] && break
    sleep 0.1
  done
}

xdisplay_join() {  # xdisplay_join DIR GAME PORT
  xdisplay_folder "$1" "$2"
  (cd "$1" && SDL_AUDIODRIVER=dummy exec "$2/zarvo" --windowed --join "127.0.0.1:$3") >"$1/zarvo.log" 2>&1 &
  zpid=$!
  pids+=($zpid)
  sleep 4
  local wid
  wid=$(xdotool search --name Zarvo | head -n 1)
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid" || true
}

check() {  # check NAME CONDITION...
  local name=$1
  shift
  if "$@"; then echo "ok   $name"; passed=$((passed + 1)); else echo "FAIL $name"; failed=$((failed + 1)); fi
}

differs() {  # differs A B [CROP]
  [ "$(compare -metric AE ${3:+-crop "$3"} "$1" "$2" null: 2>&1 || true)" != "0" ]
}
