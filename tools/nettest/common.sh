# Shared by the network test beds (sourced): namespaces made and taken down,
# the riders' scripts of a war and the figures its ends print.
#   nettest_ns_add NS...            namespaces, each with its loopback up
#   nettest_ns_del NS...            each taken down with whatever still runs in it
#   nettest_veth NS1 DEV1 NS2 DEV2  a veth pair, DEV1 in NS1 and DEV2 in NS2, both up
#   nettest_scripts DIR FRAMES      DIR/host.txt and DIR/join.txt for a war of
#                                   FRAMES: each rider rides and fires in spells
#   nettest_field LOG NAME          the figure NAME on the "net:" lines in LOG

nettest_ns_add() {
  local ns
  for ns in "$@"; do
    ip netns add "$ns"
    ip -n "$ns" link set lo up
  done
}

nettest_ns_del() {
  local ns
  for ns in "$@"; do
    ip netns pids "$ns" 2>/dev/null | xargs -r kill 2>/dev/null || true
    ip netns del "$ns" 2>/dev/null || true
  done
}

nettest_veth() {  # nettest_veth NS1 DEV1 NS2 DEV2
  ip link add "$2" netns "$1" type veth peer name "$4" netns "$3"
  ip -n "$1" link set "$2" up
  ip -n "$3" link set "$4" up
}

nettest_scripts() {  # nettest_scripts DIR FRAMES
  local side
  for side in host join; do
    awk -v n="$2" -v s="$side" 'BEGIN {
      srand(s == "host" ? 7 : 8)
      print "1 key down up"
      for (f = 40; f < n - 60; f += 30 + int(rand() * 60)) {
        k = rand() < 0.5 ? "left" : (rand() < 0.5 ? "right" : "ctrl")
        d = 5 + int(rand() * 30)
        print f " key down " k; print (f + d) " key up " k
      }
    }' >"$1/$side.txt"
  done
}

nettest_field() { sed -n "s/.*net: .*\b$2 \([0-9.]*\).*/\1/p" "$1" | head -1; }
