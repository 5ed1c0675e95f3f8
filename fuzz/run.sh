#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each (default 20), a few side by side:
#   fuzz/run.sh [SECONDS] [TARGET...]
# Builds them first (clang, in build-fuzz). Each target starts from its
# committed corpus in fuzz/corpus/ plus the generated game data; new inputs
# go to build-fuzz/corpus/, anything that crashes or hangs to
# build-fuzz/findings/ (copy it into fuzz/corpus/TARGET and add a test).
# Prints one line a target: executions per second, coverage, findings.
set -euo pipefail
cd "$(dirname "$0")/.."
ZARVO_FUZZ_PACKAGES=1 bash scripts/setup.sh
seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(settings level editor prices picture wave module replay netwar keys)

# ZARVO_FUZZ_BUILT=1 skips the build (for several runs side by side).
if [ "${ZARVO_FUZZ_BUILT:-0}" != 1 ]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DZARVO_FUZZ=ON -DZARVO_BUILD_TESTS=OFF -DZARVO_BUILD_BENCH=OFF >/dev/null
  # Quiet, but a build that fails shows why.
  # Only the targets (and the data they seed from), not the programs.
  cmake --build build-fuzz -j "${ZARVO_JOBS:-8}" --target "${targets[@]/#/fuzz_}" >build-fuzz/build.log ||
    { cat build-fuzz/build.log; exit 1; }
fi

# Absolute: the targets work in a private game folder of their own.
root=$(pwd)
game=$root/build-fuzz/game
work=$root/build-fuzz/corpus
findings=$root/build-fuzz/findings
logs=$root/build-fuzz/logs
mkdir -p "$work" "$findings" "$logs"

# The generated data as further seeds.
seeds() {
  case "$1" in
    module) ls -S "$game"/äänet/musiikit/* | tail -n 1 ;;
    wave) ls -S "$game"/äänet/*.wav | tail -n 4 ;;
    picture) find "$game/kuvat" -name '*.bmp' -size -8k | head -n 20 ;;
  esac
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# fuzz_one TARGET: one target for SECONDS; its log and exit status in logs/.
fuzz_one() {
  local t=$1 f rc
  mkdir -p "$work/$t" "$root/fuzz/corpus/$t"
  while read -r f; do [ -n "$f" ] && cp -f "$f" "$work/$t/"; done < <(seeds "$t")
  set +e
  # The game's own messages (stderr) are dropped; the fuzzer's and the
  # sanitizers' reports stay.
  "$root/build-fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=262144 \
    -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$findings/$t-" "$work/$t" "$root/fuzz/corpus/$t" \
    >"$logs/$t-$$.log" 2>&1
  rc=$?
  set -e
  echo "$rc" >"$logs/$t-$$.rc"
}

# A target a core, at most four at once (each may take 4 GB); ZARVO_FUZZ_JOBS
# sets another number.
jobs=${ZARVO_FUZZ_JOBS:-$(nproc)}
[ "${ZARVO_FUZZ_JOBS:-}" ] || [ "$jobs" -le 4 ] || jobs=4
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then wait -n || true; running=$((running - 1)); fi
  fuzz_one "$t" &
  running=$((running + 1))
done
wait

failed=0
printf '%-10s %10s %8s %8s %s\n' target exec/s cov ft findings
for t in "${targets[@]}"; do
  log="$logs/$t-$$.log"
  rc=$(cat "$logs/$t-$$.rc" 2>/dev/null || echo 1)
  stats=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
  execs=$(grep -oE 'stat::average_exec_per_sec: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo 0)
  cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$stats")
  ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$stats")
  found=$(find "$findings" -name "$t-*" | wc -l)
  printf '%-10s %10s %8s %8s %s\n' "$t" "$execs" "${cov:-?}" "${ft:-?}" "$found"
  if [ "$rc" -ne 0 ]; then
    failed=1
    echo "fuzz_$t failed (exit $rc); the end of $log:"
    tail -n 40 "$log"
  fi
done
exit $failed
