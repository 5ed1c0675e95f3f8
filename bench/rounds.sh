#!/bin/sh
# The frame benchmarks run ROUNDS times pinned to one core, and for each
# figure its min / median / max over the rounds: the match frame's ratio,
# the battles' pair_ratio, and the keyed draw against SDL's RLE blit taken
# in turn in one run. Given several builds, each round runs them in turn,
# so a busy machine weighs on them alike.
#   bench/rounds.sh [-n ROUNDS] [-c CORE] BENCH...
set -eu
rounds=6
core=0
while getopts n:c: o; do
  case $o in
    n) rounds=$OPTARG ;;
    c) core=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || { echo "usage: rounds.sh [-n ROUNDS] [-c CORE] BENCH..." >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
i=0
while [ "$i" -lt "$rounds" ]; do
  k=0
  for bench in "$@"; do
    taskset -c "$core" "$bench" \
      --benchmark_filter='BM_MatchFrame|BM_CombatFrame|BM_LooseMatterFrame|BM_KeyedDraw56_OursOverRLE' \
      --benchmark_format=json >"$out/$k.$i.json" 2>/dev/null
    k=$((k + 1))
  done
  i=$((i + 1))
done
python3 - "$out" "$@" <<'PY'
import json, os, statistics, sys
d, benches = sys.argv[1], sys.argv[2:]
figs = {}
for f in sorted(os.listdir(d)):
    k = int(f.split(".")[0])
    for b in json.load(open(os.path.join(d, f)))["benchmarks"]:
        name = b["name"].split("/")[0]
        for key in ("ratio", "pair_ratio", "odd_ratio", "even_ratio"):
            if key in b:
                figs.setdefault((name, key, k), []).append(b[key])
for (name, key, k), v in sorted(figs.items()):
    print(f"{name:28s} {key:11s} {os.path.basename(benches[k]):14s} "
          f"{min(v):6.2f} / {statistics.median(v):6.2f} / {max(v):6.2f}  ({len(v)} rounds)")
PY
