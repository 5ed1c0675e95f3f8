# Shared by the X display scripts (sourced): a scratch folder `work`, the
# background processes `pids` ended on exit, and xdisplay_start, which
# starts Xvfb (1280 x 960, or SIZE) on a display number nobody uses (from
# FIRST on) and waits until it answers.
work=$(mktemp -d)
pids=()
# A first start follows the locale's language; the checks look at the
# Finnish game unless they ask for another.
export LC_ALL=C.UTF-8 LANGUAGE=
xdisplay_cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap xdisplay_cleanup EXIT

xdisplay_start() {  # xdisplay_start FIRST [SIZE]
  local disp=$1 size=${2:-1280x960}
  while [ -e "/tmp/.X11-unix/X$disp" ] || [ -e "/tmp/.X$disp-lock" ]; do disp=$((disp + 1)); done
  export DISPLAY=:$disp
  Xvfb "$DISPLAY" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
}
