#!/bin/bash
# Draws docs/levels.png: every shipped level from above as a race shows it,
# with the lap through the gates' middles in yellow, the gates in cyan and
# the players' pits (player 0 blue, player 1 red), each scaled to fit 400 px.
# Usage: tools/levelsheet.sh [GAME_DIR] [OUT.png]  (ImageMagick's convert and
# montage, and python3)
set -euo pipefail
game=${1:-build/game}
out=${2:-docs/levels.png}
game=$(cd "$game" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
levels=(kortteli lähiö satama teollisuus keskusta kaupunki rengas)
tiles=()
for l in "${levels[@]}"; do
  "$game/zarvo-headless" --data "$game" --home "$work/home" --war "kilpa:$l" --frames 2 \
    --mapshot "2=$work/$l.png" >/dev/null
  python3 - "$game/kentät/$l.sce" >"$work/$l.draw" <<'EOF'
import sys
lines = open(sys.argv[1], encoding="utf-8", newline="").read().split("\r\n")
nh, ng = int(lines[0]), int(lines[5])
gates = []
for g in range(1, ng + 1):
    x1, x2, y1, y2 = (int(v) for v in lines[6 + 5 * g: 10 + 5 * g])
    gates.append((x1, y1, x2, y2))
print("stroke-width 6 fill none stroke '#ffd21e'")
mids = [((a + c) / 2, (b + d) / 2) for a, b, c, d in gates]
print("polyline " + " ".join("%d,%d" % m for m in mids + mids[:1]))
print("stroke '#33e0ff'")
for a, b, c, d in gates:
    print("line %d,%d %d,%d" % (a, b, c, d))
o = 6 + 5 * (ng + 1)
for i in range(nh):
    x, y, look, _, _, ghost = lines[o + 7 * i: o + 7 * i + 6]
    if look in ("1", "2") and ghost == "TRUE":
        colour = "#3c8cff" if look == "1" else "#ff4b3c"
        print("stroke '%s' rectangle %s,%s %d,%d" % (colour, x, y, int(x) + 70, int(y) + 70))
EOF
  convert "$work/$l.png" -draw "$(cat "$work/$l.draw")" -resize 400x400 "$work/t-$l.png"
  tiles+=(-label "$l" "$work/t-$l.png")
done
montage "${tiles[@]}" -tile 4x -geometry +6+6 -background '#1c1c1c' -fill '#dddddd' -pointsize 14 "$out"
echo "wrote $out"
