#!/usr/bin/env bash
# The layer check passes on the tree as it is, and fails, naming the file and
# the include, on a copy with an include planted that runs upward, with a
# circle across layers, and with an SDL header outside the front ends and
# file decoding.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
src="$here/../../src"
check="$here/check_layers.py"
python3 "$check" --src "$src"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

expect_failure() {  # name, then the text the message must hold
  local name="$1" want="$2" out
  if out="$(python3 "$check" --src "$scratch/src" 2>&1)"; then
    echo "FAIL $name: the check passed"; exit 1
  fi
  if ! grep -qF -- "$want" <<<"$out"; then
    echo "FAIL $name: no line with '$want' in:"; echo "$out"; exit 1
  fi
  echo "ok $name"
}

fresh() { rm -rf "$scratch/src"; cp -r "$src" "$scratch/src"; }

fresh
sed -i '0,/^#include "/s||#include "app/frame.h"\n#include "|' "$scratch/src/match/driving.cpp"
expect_failure "upward include" "src/match/driving.cpp:"

fresh
printf '#include "screens/menu/menudraw.h"\n' >> "$scratch/src/state/game.h"
expect_failure "record header including a screen" "includes \"screens/menu/menudraw.h\" of layer 'screens', above its own layer 'state'"

fresh
printf '#include "files/picload.h"\n' >> "$scratch/src/draw/rotate.cpp"
expect_failure "circle across layers" "spans layers"

fresh
printf '#include <SDL.h>\n' >> "$scratch/src/match/driving.cpp"
expect_failure "SDL in the match" "includes <SDL.h>"

fresh
mkdir "$scratch/src/misc" && printf '// stray\n' > "$scratch/src/misc/stray.h"
expect_failure "a folder in no layer" "misc/stray.h: in no layer"
