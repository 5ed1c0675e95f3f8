/*
 * Blends one surface into another by saturating addition or subtraction on each colour channel,
 * and offers two small helpers for filling a surface and for taking its colour key from a pixel.
 * The blend places the source around a centre point, trims it against the chosen clip, then locks
 * both surfaces and works on raw pixels.
 */
#include "gfx/pixels.h"

#include <algorithm>

#include "app/game.h"

void transu(Game& g, int x, int y, Surface& src, Surface& dst, bool subtract, int clipmode) {
  const int w = src.width(), h = src.height();
  // Halves are truncated, so a source 5 wide covers x - 2 to x + 2 exclusive, 4 columns.
  Rect d{x - w / 2, y - h / 2, x + w / 2, y + h / 2};
  Rect s{0, 0, w, h};
  if (d.top < 0) {
    s.top = -d.top;
    d.top = 0;
  }
  if (d.left < 0) {
    s.left = -d.left;
    d.left = 0;
  }
  if (clipmode == 0) {
    const Rect& vc = g.app.viewclip[0];
    if (d.left < vc.left) {
      s.left = vc.left - d.left;
      d.left = vc.left;
    }
    d = intersect(d, vc);
  } else if (clipmode == 1) {
    d = intersect(d, g.app.viewclip[1]);
  } else if (clipmode == 2) {
    d = intersect(d, dst.fullRect());
  }
  const int cw = d.right - d.left, ch = d.bottom - d.top;
  // Lock returns null when the trimming has moved the start past the source's end, and nothing is
  // drawn.
  uint16_t* sp = src.lock(s);
  if (!sp) return;
  uint16_t* dp = dst.lock(d);
  if (!dp) {
    src.unlock();
    return;
  }
  // A source too small for the clipped copy cannot be read past its end.
  const int rows = std::min(ch, h - s.top), cols = std::min(cw, w - s.left);
  // The pitch is in bytes; the pointers step in 16-bit pixels.
  const int spitch = src.pitch() / 2, dpitch = dst.pitch() / 2;
  for (int r = 0; r < rows; ++r, sp += spitch, dp += dpitch) {
    if (subtract) {
      for (int c = 0; c < cols; ++c) {
        const unsigned sv = sp[c];
        if (sv == 0) continue;
        const unsigned dv = dp[c];
        const unsigned sr = sv & 0xF800, sg = sv & 0x07E0, sb = sv & 0x001F;
        const unsigned dr = dv & 0xF800, dg = dv & 0x07E0, db = dv & 0x001F;
        // Channels stay in their bit positions, so each is floored at zero before merging and
        // cannot borrow from its neighbour.
        const unsigned rr = dr > sr ? dr - sr : 0;
        const unsigned gg = dg > sg ? dg - sg : 0;
        const unsigned bb = db > sb ? db - sb : 0;
        dp[c] = static_cast<uint16_t>(rr | gg | bb);
      }
    } else {
      for (int c = 0; c < cols; ++c) {
        const unsigned sv = sp[c];
        if (sv == 0) continue;
        const unsigned dv = dp[c];
        // The sum needs more than 16 bits: 0x8000 + 0x9000 = 0x11000, capped to 0xF800.
        const unsigned rr = std::min((sv & 0xF800) + (dv & 0xF800), 0xF800u);
        const unsigned gg = std::min((sv & 0x07E0) + (dv & 0x07E0), 0x07E0u);
        const unsigned bb = std::min((sv & 0x001F) + (dv & 0x001F), 0x001Fu);
        dp[c] = static_cast<uint16_t>(rr | gg | bb);
      }
    }
  }
  src.unlock();
  dst.unlock();
}

void Erase(int colour, Surface& s) { fillColor(s, static_cast<uint16_t>(colour)); }

// A point outside the surface makes the lock fail and leaves the key as it was.
void SetKey(Surface& s, int x, int y) {
  const uint16_t* p = s.lock(Rect{x, y, x + 1, y + 1});
  if (!p) return;
  const uint16_t v = *p;
  s.releaseCanvas();
  s.unlock();
  s.setColorKey(v);
}
