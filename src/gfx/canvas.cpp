#include "gfx/canvas.h"

#include <cstdlib>

#include "gfx/surface.h"

uint16_t colorRefTo565(ColorRef c) {
  return rgb565(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

void Canvas::plot(int x, int y) {
  if (x < 0 || y < 0 || x >= s_.width() || y >= s_.height()) return;
  const uint16_t c = colorRefTo565(pen.color);
  if (pen.mode == PenMode::Merge)
    s_.setPixel(x, y, static_cast<uint16_t>(s_.pixel(x, y) | c));
  else
    s_.setPixel(x, y, c);
}

void Canvas::moveTo(int x, int y) {
  x_ = x;
  y_ = y;
  dashPos_ = 0;
}

void Canvas::lineTo(int x, int y) {
  // Bresenham from the current position; the end point itself is not set.
  int x0 = x_, y0 = y_;
  const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
  const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
  int err = dx + dy;
  while (!(x0 == x && y0 == y)) {
    // A dashed pen: 18 pixels drawn, 6 left out.
    const bool on = pen.style == PenStyle::Solid || (dashPos_ % 24) < 18;
    if (on) {
      if (pen.width <= 1) {
        plot(x0, y0);
      } else {
        const int r0 = -(pen.width - 1) / 2;
        for (int oy = r0; oy < r0 + pen.width; ++oy)
          for (int ox = r0; ox < r0 + pen.width; ++ox) plot(x0 + ox, y0 + oy);
      }
    }
    ++dashPos_;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
  x_ = x;
  y_ = y;
}

void Canvas::rectangle(int l, int t, int r, int b) {
  if (r - l < 1 || b - t < 1) return;
  moveTo(l, t);
  lineTo(r - 1, t);
  lineTo(r - 1, b - 1);
  lineTo(l, b - 1);
  lineTo(l, t);
}

int Canvas::textHeight() { return 8; }

void Canvas::textOut(int x, int y, const std::string& text) { (void)x; (void)y; (void)text; }
