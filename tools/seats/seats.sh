#!/bin/bash
# Race wins by seat with the same computer strength on both bikes: per level,
# seat 0 wins / seat 1 wins / draws or unfinished over SEEDS seeds (wars of three races),
# with a two-sided binomial p against even chances, for all races and for
# each war's first race alone (the later races follow the shop's money).
# Usage: tools/seats/seats.sh BUILD [SEEDS (20)] [STRENGTHS (normaali vaikea)]
# ZARVO_LEVELS="kortteli lähiö" measures those levels alone.
set -eu
build=${1:?usage: seats.sh BUILD [SEEDS] [STRENGTHS...]}
seeds=${2:-20}
shift $(( $# >= 2 ? 2 : 1 ))
strengths=${*:-normaali vaikea}
runs=$build/game/zarvo_computer_runs
[ -x "$runs" ] || runs=$build/bench/zarvo_computer_runs
levels=${ZARVO_LEVELS:-$(ls "$build/game/kentät" | sed -n 's/\.sce$//p' | grep -vx default)}
for s in $strengths; do for l in $levels; do for d in $(seq 1 "$seeds"); do
  echo "$s $l $((d * 7919))"; done; done; done |
  xargs -P"${ZARVO_WORKERS:-4}" -L1 sh -c '"$0" war kilpa "$1" "$1" "$2" "$3" 2>/dev/null |
    awk -v s="$1" -v l="$2" -v d="$3" "/^winner/ { print s, l, d, \$2, NR }"' "$runs" |
  python3 -c '
import sys, collections
from math import comb
def p2(k, n):
    if n == 0: return 1.0
    m = min(k, n - k)
    return min(1.0, 2 * sum(comb(n, i) for i in range(m + 1)) / 2 ** n)
rows = collections.defaultdict(lambda: [0, 0, 0, 0, 0])
for line in sys.stdin:
    s, l, d, w, k = line.split()
    r = rows[(s, l)]
    w = int(w)
    if w in (0, 1): r[w] += 1
    else: r[2] += 1
    if k == "1" and w in (0, 1): r[3 + w] += 1
print("%-9s %-11s %6s %6s %5s %6s %7s | first race: %3s %3s %7s" % ("strength", "level", "seat0", "seat1", "draw", "seat0%", "p", "s0", "s1", "p"))
for (s, l), r in sorted(rows.items()):
    n = r[0] + r[1]
    print("%-9s %-11s %6d %6d %5d %5.0f%% %7.4f | %15d %3d %7.4f" % (s, l, r[0], r[1], r[2], 100.0 * r[0] / max(n, 1), p2(r[0], n), r[3], r[4], p2(r[3], r[3] + r[4])))
'
