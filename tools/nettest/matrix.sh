#!/usr/bin/env bash
# The table of line conditions for network wars: every loss (0, 5, 10,
# 20 %) with every delay each way (0, 50, 100 ms), then jitter and busy
# cores; each a war of SECONDS (default 60) through its own bed, PARALLEL
# (default 4) at a time. Prints one line a war (linewar.sh).
#   matrix.sh HEADLESS GAMEDIR [SECONDS] [PARALLEL]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
headless=$1 gamedir=$2 seconds=${3:-60} parallel=${4:-4}
runs=()
for loss in 0 5 10 20; do for delay in 0 50 100; do runs+=("$delay 0 $loss"); done; done
runs+=("50 20 5" "100 50 20" "50 0 5 --busy")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
i=0
for r in "${runs[@]}"; do
  read -r -a a <<<"$r"
  i=$((i + 1))
  NETBED_NAME="m$i" NETBED_NET=$((100 + i)) bash "$here/linewar.sh" "$headless" "$gamedir" "${a[0]}" "${a[1]}" "${a[2]}" \
    "$seconds" "${a[@]:3}" >"$out/$i.txt" 2>&1 &
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do sleep 1; done
done
wait
for j in $(seq "$i"); do cat "$out/$j.txt"; done
