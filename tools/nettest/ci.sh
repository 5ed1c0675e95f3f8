#!/usr/bin/env bash
# The network test bed's quick checks (CI, as root): two wars side by side,
# each through its own line of namespaces, both to end on both machines with
# the same hashes: one at 5 % loss and 50 ms each way with under 5 % of its
# frames stalled, one whose line is dead for 10 s in the middle (the joiner
# comes back on a new address and the war goes on). About 45 s.
#   ci.sh HEADLESS GAMEDIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
headless=$1 gamedir=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
NETBED_NAME=cilos NETBED_NET=241 bash "$here/linewar.sh" "$headless" "$gamedir" 50 0 5 20 >"$out/loss.txt" 2>&1 &
a=$!
NETBED_NAME=cicut NETBED_NET=242 bash "$here/linewar.sh" "$headless" "$gamedir" 20 0 0 30 --cut 8:10 >"$out/cut.txt" 2>&1 &
b=$!
wait $a || true
wait $b || true
cat "$out/loss.txt" "$out/cut.txt"
failed=0
for f in loss cut; do
  grep -q "complete=yes .* samehashes=yes" "$out/$f.txt" || { echo "nettest: the $f war did not end alike on both"; failed=1; }
done
# Stalled frames of the host and of the joiner, each under 5 % of 1200.
stalls=$(sed -n 's/.* stalls=\([0-9]*\)\/\([0-9]*\) .*/\1 \2/p' "$out/loss.txt")
for s in $stalls; do
  [ "$s" -lt 60 ] || { echo "nettest: $s of 1200 frames stalled at 5 % loss and 50 ms"; failed=1; }
done
grep -q "paused=yes" "$out/cut.txt" || { echo "nettest: the dead line did not pause the war"; failed=1; }
exit $failed
