/*
 * Fits the buffer into the output and maps window points back through the resulting rectangle, so
 * windowToBuffer needs the view that fitView gave for the same output and buffer sizes.
 */
#include "frontends/sdl/view.h"

#include <algorithm>
#include <cmath>

ViewRect fitView(int outW, int outH, int bufW, int bufH) {
  ViewRect v;
  if (outW <= 0 || outH <= 0 || bufW <= 0 || bufH <= 0) return v;
  // An output of 1920 x 1080 and a buffer of 640 x 480 give min(3, 2) = 2: a picture of 1280 x 960
  // at 320, 60. A result of 0 means that the buffer exceeds the output in some direction.
  const int k = std::min(outW / bufW, outH / bufH);
  if (k >= 1) {
    v.w = bufW * k;
    v.h = bufH * k;
    v.whole = true;
  } else if (static_cast<long long>(outW) * bufH <= static_cast<long long>(outH) * bufW) {
    v.w = outW;  // narrower than the picture: full width, bars above and below
    v.h = std::max(1, static_cast<int>(static_cast<long long>(outW) * bufH / bufW));
  } else {
    v.h = outH;
    v.w = std::max(1, static_cast<int>(static_cast<long long>(outH) * bufW / bufH));
  }
  v.x = (outW - v.w) / 2;
  v.y = (outH - v.h) / 2;
  return v;
}

namespace {

int toBuffer(int w, int win, int out, int origin, int size, int buf) {
  if (buf <= 0) return 0;
  if (win <= 0 || size <= 0) return 0;
  // The centre of the window unit, in output pixels, then in buffer pixels.
  const double px = (w + 0.5) * out / win;
  const double b = std::floor((px - origin) * buf / size);
  return static_cast<int>(std::clamp(b, 0.0, static_cast<double>(buf - 1)));
}

}  // namespace

BufferPoint windowToBuffer(int wx, int wy, int winW, int winH, int outW, int outH,
                           const ViewRect& view, int bufW, int bufH) {
  return {toBuffer(wx, winW, outW, view.x, view.w, bufW), toBuffer(wy, winH, outH, view.y, view.h, bufH)};
}
