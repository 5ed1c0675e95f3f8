#include "controls/nettap.h"

#include "platform/keys.h"

bool NetTap::keyDown(int vk) {
  // The frame-rate overlay's key is this machine's own: the overlay (with
  // the war's input delay) is drawn here only and changes nothing else.
  if (vk == vk::Oe) return inner_.keyDown(vk);
  const NetBits both = net_.bits[0] | net_.bits[1];
  const int bit = vk == vk::Escape ? netshared : vk == vk::Return ? netshared + 1
                  : vk == vk::F10  ? netshared + 2 : vk == vk::P ? netpausebit : -1;
  return bit >= 0 && (both >> bit & 1);
}

bool NetTap::controlheld(int p, Control k) {
  return p >= 0 && p <= 1 && (net_.bits[p] >> static_cast<int>(k) & 1);
}

bool NetTap::sharedheld(Shared s) { return ((net_.bits[0] | net_.bits[1]) >> (netshared + static_cast<int>(s))) & 1; }
