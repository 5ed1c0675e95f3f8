#!/usr/bin/env bash
# Checks that the Debian packages the game builds with are installed; installs
# the missing ones when run as root, otherwise prints the line that would.
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config python3 libsdl2-dev libopenmpt-dev
          libx11-dev libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
          nlohmann-json3-dev libcli11-dev libenet-dev libxxhash-dev libminiupnpc-dev gettext)
if [ "${ZARVO_TEST_PACKAGES:-0}" = 1 ]; then
  # imagemagick: picture-format tests; dpkg-dev ... appstream: building and
  # checking the Debian package (dpkg-shlibdeps, the desktop entry, the
  # AppStream file); xvfb ... x11-utils: the windowed game on a real X
  # display (tools/xcheck/bare_x.sh).
  packages+=(imagemagick dpkg-dev fakeroot file desktop-file-utils appstream
             xvfb xdotool openbox x11-utils)
fi
# The network test beds (tools/nettest/, as root): namespaces, loss and
# cuts, delay and jitter, and a home router's UPnP gateway with a client that
# lists its forwardings (miniupnpd-nftables alone: no service, no questions).
if [ "${ZARVO_NET_PACKAGES:-0}" = 1 ]; then
  packages+=(iproute2 iputils-ping nftables vde-switch vde-wirefilter miniupnpd-nftables miniupnpc)
fi
# The fuzz targets (fuzz/run.sh): clang with its libFuzzer runtime.
if [ "${ZARVO_FUZZ_PACKAGES:-0}" = 1 ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
  else
    echo "Zarvo needs these Debian packages. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi
