#!/bin/sh
# The frame benchmarks run ROUNDS times pinned to one core, and for each
# figure its min / median / max over the rounds: the match frame's ratio,
# the battles' pair_ratio, and the keyed draw against SDL's RLE blit, taken
# in turn in one run (ratio: of the fastest rounds) and as two benchmarks
# interleaved at random (BM_KeyedDraw56_Interleaved: the fastest of eight
# repetitions of ours over the fastest of SDL's). Given several builds,
# each round runs them in turn, so a busy machine weighs on them alike.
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
    taskset -c "$core" "$bench" \
      --benchmark_filter='^BM_(Ours|SDLRLE)_KeyedDraw56$' --benchmark_enable_random_interleaving=true \
      --benchmark_repetitions=8 --benchmark_min_time=0.1 \
      --benchmark_format=json >"$out/$k.$i.keyed.json" 2>/dev/null
    k=$((k + 1))
  done
  i=$((i + 1))
done
python3 - "$out" "$@" <<'PY'
import json, os, re, statistics, sys
d, benches = sys.argv[1], sys.argv[2:]
figs = {}
for f in sorted(os.listdir(d)):
    k = int(f.split(".")[0])
    runs = json.load(open(os.path.join(d, f)))["benchmarks"]
    if f.endswith(".keyed.json"):
        fastest = {}
        for b in runs:
            if b.get("run_type", "iteration") == "iteration":
                fastest[b["name"]] = min(fastest.get(b["name"], float("inf")), b["real_time"])
        ours, rle = fastest.get("BM_Ours_KeyedDraw56"), fastest.get("BM_SDLRLE_KeyedDraw56")
        if ours and rle:
            figs.setdefault(("BM_KeyedDraw56_Interleaved", "ratio", k), []).append(ours / rle)
        continue
    for b in runs:
        name = re.sub(r"/iterations:\d+", "", b["name"])
        for key in ("ratio", "pair_ratio", "odd_ratio", "even_ratio"):
            if key in b:
                figs.setdefault((name, key, k), []).append(b[key])
for (name, key, k), v in sorted(figs.items()):
    print(f"{name:34s} {key:11s} {os.path.basename(benches[k]):14s} "
          f"{min(v):6.2f} / {statistics.median(v):6.2f} / {max(v):6.2f}  ({len(v)} rounds)")
PY
