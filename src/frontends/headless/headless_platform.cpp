/*
 * Keeps held keys apart from latched presses, so that a key pressed and released between two
 * frames still reads as down.
 */
#include "frontends/headless/headless_platform.h"

bool HeadlessPlatform::keyDown(int vk) {
  if (vk < 0 || vk >= vk::Count) return false;
  const size_t k = static_cast<size_t>(vk);
  if (latched[k]) seen[k] = true;
  return keys[k] || latched[k];
}

void HeadlessPlatform::press(int vk) {
  if (vk < 0 || vk >= vk::Count) return;
  keys[vk] = true;
  latched[vk] = true;
}

void HeadlessPlatform::release(int vk) {
  if (vk >= 0 && vk < vk::Count) keys[vk] = false;
}

void HeadlessPlatform::endFrame() {
  // A press that nobody asked about stays latched for a later frame.
  for (size_t k = 0; k < latched.size(); ++k)
    if (seen[k]) latched[k] = seen[k] = false;
}

void HeadlessPlatform::present(const Surface& screen) {
  (void)screen;
  ++presents;
}
