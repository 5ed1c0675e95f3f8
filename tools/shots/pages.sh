#!/usr/bin/env bash
# Screenshots of every screen in both languages and both display modes,
# taken by the headless driver, for a look at the layout:
#   tools/shots/pages.sh BUILD_DIR OUT_DIR
# writes OUT_DIR/<lang>-<size>-<screen>.png.
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "$2")
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
headless="$build/game/zarvo-headless"

# name | the options before the script | the script's lines (';' between)
# Frame numbers are for 60 frames a second; clicks are given at 640 x 480
# and halved for 320 x 240.
pages=(
  "main||"
  "help-main||30 key down f1"
  "settings||20 mouse move 320 235;30 mouse down 320 235;32 mouse up 320 235"
  "help-settings||20 mouse move 320 235;30 mouse down 320 235;32 mouse up 320 235;50 key down f1"
  "bindings||20 mouse move 320 235;30 mouse down 320 235;32 mouse up 320 235;50 key down f3;51 key up f3"
  "info||20 mouse move 320 310;30 mouse down 320 310;32 mouse up 320 310"
  "setup||20 mouse move 320 160;30 mouse down 320 160;32 mouse up 320 160"
  "help-setup||20 mouse move 320 160;30 mouse down 320 160;32 mouse up 320 160;50 key down f1"
  "gang||20 mouse move 320 160;30 mouse down 320 160;32 mouse up 320 160;50 mouse move 110 335;60 mouse down 110 335;62 mouse up 110 335"
  "editor||10 key down f5;11 key up f5;60 key down f1"
  "editor-new||10 key down f5;11 key up f5;40 key down f5;41 key up f5"
  "editor-open||10 key down f5;11 key up f5;40 key down f3;41 key up f3"
  "shop|--war kilpa:satama --shop|"
  "race|--war kilpa:satama|"
  "slaughter|--war teurastus:kortteli|"
  "pause|--war deathmatch:kortteli|60 key down p;75 key up p"
  "result|--war teurastus:kortteli|"
)
for lang in fi en; do
  for size in 640 320; do
    home="$work/home-$lang-$size"
    mkdir -p "$home"
    if [ "$size" = 320 ]; then printf '[asetukset]\ntarkkuus=dm320x240x8\n' >"$home/zarvo.INI"; fi
    for entry in "${pages[@]}"; do
      IFS='|' read -r name opts lines <<<"$entry"
      script="$work/$name.txt"
      : >"$script"
      IFS=';' read -r -a events <<<"$lines"
      for ev in "${events[@]}"; do
        [ -n "$ev" ] || continue
        if [ "$size" = 320 ]; then
          ev=$(awk '$2 == "mouse" { $4 = int($4 / 2); $5 = int($5 / 2) } { print }' <<<"$ev")
        fi
        echo "$ev" >>"$script"
      done
      frames=90
      case $name in race | slaughter) frames=200 ;; result) frames=3700 ;; esac
      read -r -a optv <<<"$opts"
      (cd "$work" && "$headless" --data "$build/game" --home "$home" --lang "$lang" "${optv[@]}" \
        --script "$script" --frames $frames --shot "$frames=$out/$lang-$size-$name.png" >/dev/null 2>&1) ||
        echo "pages: $lang $size $name failed" >&2
    done
  done
done
echo "pages: shots in $out"
