#!/usr/bin/env bash
# A test bed of network namespaces on this machine for network wars: a host
# and a joiner, each in a namespace of its own, joined through a namespace
# that carries the line between them: vde_switch and wirefilter for delay
# and jitter, nftables for loss and for cutting the line. Every address is
# one the bed made (10.231.N.0/24 inside its own namespaces) and everything
# is taken down by netbed_down (and on exit by the scripts that source this).
#
#   . tools/nettest/netbed.sh
#   netbed_up NAME DELAY_MS JITTER_MS LOSS_PERCENT
#   netbed_exec NAME host|join COMMAND...
#   netbed_cut NAME on|off         the line drops every packet, or not
#   netbed_down NAME
#
# NAME is a short word (a-z0-9, at most 6 letters) that keeps beds apart, so
# several can run side by side; the host is at 10.231.K.1, the joiner at
# 10.231.K.2, K from netbed_up's order (NETBED_NET, 1 .. 250).
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

netbed_need() {
  local missing=()
  for c in ip nft vde_switch wirefilter; do command -v "$c" >/dev/null || missing+=("$c"); done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "netbed: missing ${missing[*]} (Debian: iproute2 nftables vde-switch vde-wirefilter)" >&2
    return 1
  fi
  [ "$(id -u)" = 0 ] || { echo "netbed: network namespaces need root" >&2; return 1; }
}

netbed_dir() { echo "${NETBED_ROOT:-/tmp}/netbed-$1"; }

# netbed_up NAME DELAY JITTER LOSS [NET]
netbed_up() {
  local n=$1 delay=$2 jitter=$3 loss=$4 net=${5:-${NETBED_NET:-1}}
  netbed_need
  local dir
  dir=$(netbed_dir "$n")
  rm -rf "$dir"
  mkdir -p "$dir"
  echo "$net" >"$dir/net"
  local h="zvh-$n" j="zvj-$n" l="zvl-$n"
  nettest_ns_add "$h" "$j" "$l"
  # host <-> line namespace, joiner <-> line namespace
  nettest_veth "$h" "h-$n" "$l" "lh-$n"
  nettest_veth "$j" "j-$n" "$l" "lj-$n"
  ip -n "$h" addr add "10.231.$net.1/24" dev "h-$n"
  ip -n "$j" addr add "10.231.$net.2/24" dev "j-$n"
  # In the line namespace: the host's side on one bridge with tap A, the
  # joiner's on another with tap B; vde_switch holds A, wirefilter carries
  # everything between the switch and B, delayed both ways.
  ip -n "$l" link add "bh-$n" type bridge
  ip -n "$l" link add "bj-$n" type bridge
  ip -n "$l" tuntap add "ta-$n" mode tap
  ip -n "$l" tuntap add "tb-$n" mode tap
  ip -n "$l" link set "lh-$n" master "bh-$n"
  ip -n "$l" link set "ta-$n" master "bh-$n"
  ip -n "$l" link set "lj-$n" master "bj-$n"
  ip -n "$l" link set "tb-$n" master "bj-$n"
  for d in "lh-$n" "lj-$n" "bh-$n" "bj-$n" "ta-$n" "tb-$n"; do ip -n "$l" link set "$d" up; done
  ip netns exec "$l" vde_switch --daemon --hub --tap "ta-$n" --sock "$dir/vde" --pidfile "$dir/vde.pid" \
    </dev/null >"$dir/vde.log" 2>&1
  local i
  for i in $(seq 50); do [ -S "$dir/vde/ctl" ] && break; sleep 0.1; done
  local d="$delay"
  [ "$jitter" -gt 0 ] && d="$delay+$jitter"
  ip netns exec "$l" setsid -f sh -c "echo \$\$ >'$dir/wf.pid'; sleep infinity | exec wirefilter -v '$dir/vde:tap://tb-$n' -d $d" \
    </dev/null >"$dir/wf.log" 2>&1
  for i in $(seq 50); do [ -s "$dir/wf.pid" ] && break; sleep 0.1; done
  # The joiner's and host's neighbours are fixed: no ARP through the delay.
  local hmac jmac
  hmac=$(ip -n "$h" -o link show "h-$n" | sed -n 's/.*link\/ether \([0-9a-f:]*\).*/\1/p')
  jmac=$(ip -n "$j" -o link show "j-$n" | sed -n 's/.*link\/ether \([0-9a-f:]*\).*/\1/p')
  ip -n "$h" neigh replace "10.231.$net.2" lladdr "$jmac" dev "h-$n" nud permanent
  ip -n "$j" neigh replace "10.231.$net.1" lladdr "$hmac" dev "j-$n" nud permanent
  # Loss both ways, and the cut, on the line namespace's bridges.
  ip netns exec "$l" nft -f - <<EOF
table bridge zvline {
  chain forward {
    type filter hook forward priority 0; policy accept;
    jump line
  }
  chain line {
  }
}
EOF
  netbed_loss "$n" "$loss"
  # Both ends answer before the bed is handed over.
  for i in $(seq 30); do
    ip netns exec "$j" ping -c 1 -W 1 "10.231.$net.1" >/dev/null 2>&1 && break
    sleep 0.2
  done
}

# netbed_loss NAME PERCENT: each packet on the line dropped with that chance.
netbed_loss() {
  local n=$1 loss=$2 l="zvl-$1"
  ip netns exec "$l" nft flush chain bridge zvline line
  if [ "$loss" -gt 0 ]; then
    # Each packet crosses the host's bridge once, whichever way it goes.
    ip netns exec "$l" nft add rule bridge zvline line iifname "{ lh-$n, ta-$n }" meta l4proto udp \
      numgen random mod 100 lt "$loss" drop
  fi
}

# netbed_cut NAME on|off
netbed_cut() {
  local l="zvl-$1"
  if [ "$2" = on ]; then
    ip netns exec "$l" nft insert rule bridge zvline line meta l4proto udp drop
  else
    local handle
    handle=$(ip netns exec "$l" nft -a list chain bridge zvline line | awk '/udp drop # handle/ && !/numgen/ {print $NF; exit}')
    [ -n "$handle" ] && ip netns exec "$l" nft delete rule bridge zvline line handle "$handle"
  fi
}

# netbed_exec NAME host|join COMMAND...
netbed_exec() {
  local n=$1 side=$2
  shift 2
  case $side in
    host) ip netns exec "zvh-$n" "$@" ;;
    join) ip netns exec "zvj-$n" "$@" ;;
    *) echo "netbed: side is host or join" >&2; return 2 ;;
  esac
}

netbed_hostaddr() { echo "10.231.$(cat "$(netbed_dir "$1")/net").1"; }

netbed_down() {
  local n=$1 dir
  dir=$(netbed_dir "$n")
  [ -f "$dir/wf.pid" ] && pkill -P "$(cat "$dir/wf.pid")" 2>/dev/null || true
  [ -f "$dir/wf.pid" ] && kill "$(cat "$dir/wf.pid")" 2>/dev/null || true
  [ -f "$dir/vde.pid" ] && kill "$(cat "$dir/vde.pid")" 2>/dev/null || true
  nettest_ns_del "zvh-$n" "zvj-$n" "zvl-$n"
  rm -rf "$dir"
}
