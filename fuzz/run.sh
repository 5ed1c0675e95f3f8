#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each (default 20), one after another:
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
  cmake --build build-fuzz -j "${ZARVO_JOBS:-8}" >build-fuzz/build.log || { cat build-fuzz/build.log; exit 1; }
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
failed=0
printf '%-10s %10s %8s %8s %s\n' target exec/s cov ft findings
for t in "${targets[@]}"; do
  mkdir -p "$work/$t" "$root/fuzz/corpus/$t"
  while read -r f; do [ -n "$f" ] && cp -f "$f" "$work/$t/"; done < <(seeds "$t")
  log="$logs/$t-$$.log"
  set +e
  # The game's own messages (stderr) are dropped; the fuzzer's and the
  # sanitizers' reports stay.
  "$root/build-fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=262144 \
    -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$findings/$t-" "$work/$t" "$root/fuzz/corpus/$t" \
    >"$log" 2>&1
  rc=$?
  set -e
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
