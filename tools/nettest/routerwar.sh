#!/usr/bin/env bash
# A network war through a home router: the host at home behind a router
# namespace that NATs with nftables and runs Debian's miniupnpd (nftables
# back end) as its UPnP gateway; the joiner on the "internet" side. The host
# asks the real daemon to forward its port, prints "liity: ADDRESS:PORT",
# and the joiner connects to that, the router's outside address. Checked:
#   1. a host whose joiner never comes: the forwarding is in the router's
#      list while it waits and gone when it gives up;
#   2. a war of SECONDS through the router: the forwarding is in the list
#      (and in the router's nftables chains) during the war, both ends play
#      it to its end with the same hashes, and the forwarding is gone after;
#   3. --no-upnp: no forwarding asked for;
#   4. with --window: the game's window hosting at home (under Xvfb) shows
#      "liity: ADDRESS:PORT" while it waits, prints it, and Esc takes the
#      forwarding away; screenshots in SHOTS;
#   5. no router answering (the daemon stopped): the host says so, and waits.
#
#   routerwar.sh HEADLESS GAMEDIR [SECONDS] [--window GAME SHOTS]   (as root)
#
# Addresses. Everything runs in three namespaces made here and joined only
# to each other by veth pairs: nothing in them has a way out of this
# machine, and the machine's own namespace is not touched. The home network
# is 10.233.K.0/24. The router's outside address must be one that miniupnpd
# takes for a public one: Debian 12's miniupnpd 2.3.1 refuses to forward
# when the address of its outside interface is private or reserved (every
# special-purpose range, the TEST-NET ones among them) and has no option to
# allow it. So the "internet" between the router and the joiner is
# 100.200.K.0/30, just above the shared range 100.64.0.0/10: an ordinary
# address, but here only a name on two veth ends inside our own namespaces;
# no route leads from them to anywhere else, so no packet to it can leave.
set -euo pipefail
headless=$(realpath "$1") gamedir=$(realpath "$2") seconds=15
shift 2
if [[ ${1:-} =~ ^[0-9]+$ ]]; then seconds=$1; shift; fi
# The router's list is read a few seconds into the war.
[ "$seconds" -ge 8 ] || { echo "routerwar: a war of 8 s at least" >&2; exit 2; }
window="" shots=""
if [ "${1:-}" = --window ]; then window=$(realpath "$2") shots=$3; shift 3; fi
for c in ip nft miniupnpd upnpc; do
  command -v "$c" >/dev/null || PATH=$PATH:/usr/sbin command -v "$c" >/dev/null || {
    echo "routerwar: missing $c (Debian: iproute2 nftables miniupnpd-nftables miniupnpc)" >&2
    exit 1
  }
done
PATH=$PATH:/usr/sbin
. "$(dirname "$0")/common.sh"
[ "$(id -u)" = 0 ] || { echo "routerwar: network namespaces need root" >&2; exit 1; }

started=$(date +%s.%N)
k=${ROUTERWAR_NET:-$((RANDOM % 200 + 20))}
n=r$k
home="zrh-$n" router="zrr-$n" inet="zri-$n"
lan="10.233.$k" wan="100.200.$k"
hostaddr="$lan.2" outside="$wan.1" joinaddr="$wan.2"
port=$((27000 + k))
work=$(mktemp -d)
pass=0 fail=0
pids=()

cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  nettest_ns_del "$home" "$router" "$inet"
  if [ -n "${ROUTERWAR_KEEP:-}" ]; then echo "routerwar: kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap "exit 1" INT TERM

check() {
  local what=$1
  shift
  if "$@"; then
    pass=$((pass + 1)); echo "ok: $what"
  else
    fail=$((fail + 1)); echo "FAILED: $what"
  fi
}

# 1. The namespaces: home (the host), the router, the internet (the joiner).
nettest_ns_add "$home" "$router" "$inet"
nettest_veth "$home" "h-$n" "$router" "rl-$n"
nettest_veth "$inet" "j-$n" "$router" "rw-$n"
ip -n "$home" addr add "$hostaddr/24" dev "h-$n"
ip -n "$router" addr add "$lan.1/24" dev "rl-$n"
ip -n "$router" addr add "$outside/30" dev "rw-$n"
ip -n "$inet" addr add "$joinaddr/30" dev "j-$n"
# The host's way out is the router; the joiner knows only its own /30.
ip -n "$home" route add default via "$lan.1"
ip netns exec "$router" sysctl -qw net.ipv4.ip_forward=1

# 2. The router's nftables: outgoing home traffic masqueraded, incoming
# dropped unless it answers an outgoing one or miniupnpd forwards it.
ip netns exec "$router" nft -f - <<EOF
table inet filter {
  chain forward {
    type filter hook forward priority 0; policy drop;
    ct state established,related accept
    iifname "rl-$n" oifname "rw-$n" accept
    jump miniupnpd
  }
  chain miniupnpd {
  }
  chain prerouting {
    type nat hook prerouting priority -100; policy accept;
    jump prerouting_miniupnpd
  }
  chain postrouting {
    type nat hook postrouting priority 100; policy accept;
    jump postrouting_miniupnpd
    oifname "rw-$n" masquerade
  }
  chain prerouting_miniupnpd {
  }
  chain postrouting_miniupnpd {
  }
}
EOF

# 3. The gateway: UPnP only, on the home side, forwarding home ports above
# 1024 to the machine that asks for them.
cat >"$work/miniupnpd.conf" <<EOF
ext_ifname=rw-$n
listening_ip=rl-$n
http_port=0
enable_upnp=yes
enable_natpmp=no
secure_mode=yes
system_uptime=no
notify_interval=60
clean_ruleset_interval=0
lease_file=$work/leases
uuid=5a7e0c3a-8cf0-11e0-98ee-00$(printf '%010x' "$k")
upnp_table_name=filter
upnp_nat_table_name=filter
upnp_forward_chain=miniupnpd
upnp_nat_chain=prerouting_miniupnpd
upnp_nat_postrouting_chain=postrouting_miniupnpd
allow 1024-65535 $lan.0/24 1024-65535
deny 0-65535 0.0.0.0/0 0-65535
EOF
startdaemon() {
  ip netns exec "$router" miniupnpd -f "$work/miniupnpd.conf" -d -P "$work/miniupnpd.pid" \
    >"$work/miniupnpd.log" 2>&1 &
  daemon=$!
  pids+=("$daemon")
  local i
  for i in $(seq 50); do grep -q "HTTP listening" "$work/miniupnpd.log" && return 0; sleep 0.1; done
  echo "routerwar: miniupnpd did not start:" >&2; cat "$work/miniupnpd.log" >&2; return 1
}
startdaemon

# The forwardings as the gateway lists them to a UPnP client at home.
mappings() { ip netns exec "$home" upnpc -l 2>/dev/null | grep -E "^ *[0-9]+ (UDP|TCP) " || true; }
listed() { mappings | grep -q "UDP *$port->$hostaddr:$port 'zarvo'"; }
unlisted() { ! mappings | grep -q "$port"; }
inchains() {
  local rules i
  for i in 1 2 3 4 5; do
    rules=$(ip netns exec "$router" nft list chain inet filter prerouting_miniupnpd 2>&1) || true
    grep -q "dport $port dnat ip to $hostaddr:$port" <<<"$rules" && return 0
    sleep 1
  done
  echo "routerwar: the router's prerouting_miniupnpd chain:" >&2
  echo "$rules" >&2
  return 1
}
chainsempty() { ! ip netns exec "$router" nft list table inet filter | grep -q "dport $port"; }
# Waits up to $2 s for a line matching $1 in file $3.
waitfor() {
  local i
  for i in $(seq $(($2 * 10))); do grep -q "$1" "$3" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}
# Until $1 (a pid) ends, at most $2 s.
waitgone() {
  local i
  for i in $(seq $(($2 * 10))); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}
run() {  # run NAMESPACE LOG ARGS...: the headless driver in the background
  local ns=$1 log=$2
  shift 2
  mkdir -p "$work/home-$log"
  ip netns exec "$ns" "$headless" --data "$gamedir" --home "$work/home-$log" "$@" >"$work/$log.out" 2>"$work/$log.err" &
  pids+=($!)
}

# Case 1: a joiner who never comes.
run "$home" alone --host "$port" --war deathmatch:satama --frames 60 --net-wait 8000
alone=$!
check "the host prints the router's outside address to join" waitfor "^liity: $outside:$port\$" 5 "$work/alone.out"
check "the forwarding is in the router's list while the host waits" listed
wait "$alone" || true
check "the forwarding is gone once the host gives up" unlisted

# Case 2: the war through the router, each rider riding and firing in
# spells of his own.
frames=$((seconds * 60))
nettest_scripts "$work" "$frames"
run "$home" host --host "$port" --war deathmatch:satama --frames "$frames" --pace --seed 5 \
  --script "$work/host.txt" --hashes "$work/host.hashes" --net-wait 30000
hostpid=$!
waitfor "^liity: " 5 "$work/host.out" || true
join=$(sed -n 's/^liity: //p' "$work/host.out" | head -1)
check "the host's address to join is the router's outside one ($join)" test "$join" = "$outside:$port"
run "$inet" join --join "${join:-$outside:$port}" --frames "$frames" --pace --script "$work/join.txt" \
  --hashes "$work/join.hashes" --net-wait 30000
joinpid=$!
waitfor "^net: war:" 10 "$work/join.out" || true
sleep 2
check "during the war the forwarding is in the router's list" listed
check "during the war the router's nftables forward the port to the host" inchains
hs=0 js=0
waitgone "$hostpid" $((seconds + 30)) || true
waitgone "$joinpid" 10 || true
wait "$hostpid" || hs=$?
wait "$joinpid" || js=$?
hf=$(nettest_field "$work/host.out" frames) jf=$(nettest_field "$work/join.out" frames)
check "both ends played the war's $frames frames (host $hf, joiner $jf, status $hs/$js)" \
  test "$hf" = "$frames" -a "$jf" = "$frames" -a "$hs" = 0 -a "$js" = 0
check "both ends' state hashes agree ($(wc -l <"$work/host.hashes" 2>/dev/null || echo 0) seconds)" \
  cmp -s "$work/host.hashes" "$work/join.hashes"
check "after the war the forwarding is gone from the router's list" unlisted
check "after the war the router's nftables forward nothing" chainsempty

# Case 3: --no-upnp asks for nothing, and then the router keeps the joiner
# out: the forwarding is what lets him in.
run "$home" plain --host "$port" --no-upnp --war deathmatch:satama --frames 60 --net-wait 6000
plain=$!
sleep 0.5
run "$inet" shut --join "$outside:$port" --frames 60 --net-wait 4000
shut=$!
sleep 1
check "with --no-upnp nothing is forwarded" unlisted
ss=0
wait "$shut" || ss=$?
check "with --no-upnp the joiner does not get through the router (status $ss)" test "$ss" != 0
wait "$plain" || true
check "with --no-upnp no address to join is printed" bash -c "! grep -q '^liity' '$work/plain.out'"

# Case 4: the window.
if [ -n "$window" ]; then
  for c in Xvfb xdotool import; do
    command -v "$c" >/dev/null || { echo "routerwar: --window needs $c (scripts/setup.sh, ZARVO_TEST_PACKAGES=1)" >&2; exit 1; }
  done
  mkdir -p "$shots"
  disp=131
  while [ -e "/tmp/.X11-unix/X$disp" ] || [ -e "/tmp/.X$disp-lock" ]; do disp=$((disp + 1)); done
  Xvfb ":$disp" -screen 0 640x480x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do DISPLAY=:$disp xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
  dir="$work/window"
  mkdir -p "$dir"
  for sub in kuvat äänet kentät; do ln -s "$gamedir/$sub" "$dir/$sub"; done
  cp "$gamedir/data.dat" "$dir/"
  printf '[asetukset]\nmusiikit=0\näänet=0\n' >"$dir/zarvo.INI"
  # The window's X display is a socket file, which a network namespace
  # does not hide.
  (cd "$dir" && DISPLAY=:$disp SDL_AUDIODRIVER=dummy exec ip netns exec "$home" "$window" --windowed --host "$port") \
    >"$work/window.out" 2>"$work/window.err" &
  game=$!
  pids+=($game)
  check "the window prints the address to join" waitfor "^liity: $outside:$port\$" 20 "$work/window.out"
  sleep 1
  DISPLAY=:$disp import -window root "$shots/upnp-waiting.png"
  check "the window's forwarding is in the router's list" listed
  wid=$(DISPLAY=:$disp xdotool search --name Zarvo | head -n 1)
  DISPLAY=:$disp xdotool windowfocus "$wid" 2>/dev/null || true
  DISPLAY=:$disp xdotool key Escape
  sleep 1
  DISPLAY=:$disp import -window root "$shots/upnp-left.png"
  check "Esc gave the wait up" grep -q "verkkopeli peruttiin" "$work/window.err"
  check "Esc took the forwarding away" unlisted
  check "and the game goes on" kill -0 "$game"
  kill "$game" 2>/dev/null || true
fi

# Case 5: no router answers.
kill "$daemon"
wait "$daemon" || true
run "$home" norouter --host "$port" --war deathmatch:satama --frames 60 --net-wait 14000
norouter=$!
check "without a router the host says so" waitfor "^reititin ei vastannut - avaa portti $port käsin" 12 \
  "$work/norouter.out"
check "and still waits for its joiner" kill -0 "$norouter"
kill "$norouter" 2>/dev/null || true
wait "$norouter" 2>/dev/null || true

took=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
echo "routerwar: host   $(grep -h '^net: frames' "$work/host.out" || echo '-')"
echo "routerwar: joiner $(grep -h '^net: frames' "$work/join.out" || echo '-')"
echo "routerwar: $seconds s war through miniupnpd at $outside, run time $took s"
if [ "$fail" -gt 0 ]; then
  for f in host join alone plain shut window norouter; do echo "--- $f:"; tail -5 "$work/$f.out" "$work/$f.err" 2>/dev/null || true; done
  echo "--- miniupnpd:"; tail -20 "$work/miniupnpd.log" 2>/dev/null || true
fi
echo "routerwar: $pass passed, $fail failed"
[ "$fail" = 0 ]
