#!/usr/bin/env bash
# One network war through a line of the test bed: the host and the joiner
# in their namespaces, each with its own script, paced at 60 frames a
# second; prints one line: the line's conditions, whether both ends played
# the war to its end with the same hashes, stalled frames, the delay chosen
# and the traffic per second.
#   linewar.sh HEADLESS GAMEDIR DELAY_MS JITTER_MS LOSS_PERCENT [SECONDS] [--busy] [--cut AT:FOR]
# LINEWAR_ARGS adds arguments to both ends (e.g. "--rollback 1 --live").
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/netbed.sh"
headless=$(realpath "$1") gamedir=$(realpath "$2") delay=$3 jitter=$4 loss=$5
shift 5
seconds=60
if [[ ${1:-} =~ ^[0-9]+$ ]]; then seconds=$1; shift; fi
busy=0 cut=""
while [ $# -gt 0 ]; do
  case $1 in
    --busy) busy=1 ;;
    --cut) cut=$2; shift ;;
  esac
  shift
done
name=${NETBED_NAME:-w$$}
name=${name:0:6}
work=$(mktemp -d)
busypids=()
cleanup() {
  for p in "${busypids[@]}"; do kill "$p" 2>/dev/null || true; done
  netbed_down "$name" || true
  rm -rf "$work"
}
trap cleanup EXIT
netbed_up "$name" "$delay" "$jitter" "$loss" "${NETBED_NET:-$((RANDOM % 200 + 20))}"
addr=$(netbed_hostaddr "$name")
frames=$((seconds * 60))
nettest_scripts "$work" "$frames"
if [ $busy = 1 ]; then
  for _ in $(seq "$(nproc)"); do (while :; do :; done) & busypids+=($!); done
fi
mkdir -p "$work/hh" "$work/jh"
port=27960
netbed_exec "$name" host "$headless" --host $port --war deathmatch:satama --frames "$frames" --pace \
  --script "$work/host.txt" --hashes "$work/host.hashes" --data "$gamedir" --home "$work/hh" --net-wait 30000 \
  ${LINEWAR_ARGS:-} \
  >"$work/host.log" 2>&1 &
hostpid=$!
sleep 0.5
netbed_exec "$name" join "$headless" --join "$addr:$port" --frames "$frames" --pace \
  --script "$work/join.txt" --hashes "$work/join.hashes" --data "$gamedir" --home "$work/jh" --net-wait 30000 \
  ${LINEWAR_ARGS:-} \
  >"$work/join.log" 2>&1 &
joinpid=$!
if [ -n "$cut" ]; then
  at=${cut%%:*} for=${cut##*:}
  sleep "$at"; netbed_cut "$name" on; sleep "$for"; netbed_cut "$name" off
fi
hs=0 js=0
wait $hostpid || hs=$?
wait $joinpid || js=$?
hf=$(nettest_field "$work/host.log" frames) jf=$(nettest_field "$work/join.log" frames)
# The hashes of the seconds both ends played agree.
same=no
if [ -s "$work/host.hashes" ] && [ -s "$work/join.hashes" ]; then
  n=$(( $(wc -l <"$work/host.hashes") < $(wc -l <"$work/join.hashes") ? $(wc -l <"$work/host.hashes") : $(wc -l <"$work/join.hashes") ))
  cmp -s <(head -n "$n" "$work/host.hashes") <(head -n "$n" "$work/join.hashes") && same=yes
fi
complete=no
[ "$hf" = "$frames" ] && [ "$jf" = "$frames" ] && complete=yes
secs=$(nettest_field "$work/host.log" seconds)
sent=$(nettest_field "$work/host.log" sent)
stalls=$(nettest_field "$work/host.log" stalls) jstalls=$(nettest_field "$work/join.log" stalls)
# The delay over the war: the first, then each change as FRAME:DELAY.
delays=$(sed -n 's/^net: delays //p' "$work/host.log" | head -1 | tr ' ' ',')
paused=no
grep -q "^net: yhteys katkesi - odotetaan" "$work/host.log" "$work/join.log" && paused=yes
echo "line delay=${delay}ms jitter=${jitter}ms loss=${loss}% busy=$busy cut=${cut:--}: complete=$complete" \
  "frames=$hf/$jf samehashes=$same stalls=$stalls/$jstalls paused=$paused" \
  "delay=$(nettest_field "$work/host.log" delay) delays=${delays:--} rtt=$(nettest_field "$work/host.log" rtt)ms" \
  "bytes/s=$(awk -v b="${sent:-0}" -v s="${secs:-1}" 'BEGIN { printf "%.0f", b / s }') status=$hs/$js" \
  "$(grep -h 'net: rollbacks' "$work/host.log" "$work/join.log" | sed 's/net: //' | tr '\n' ' ')"
if [ "$complete" != yes ] || [ "$same" != yes ]; then
  echo "--- host:"; tail -5 "$work/host.log"; echo "--- joiner:"; tail -5 "$work/join.log"
fi
