#include "app/padpointer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/mouse.h"
#include "state/game.h"

namespace {

constexpr int kDeadZone = stickoff;
constexpr double kFullSpeed = 600;  // pixels a second at full tilt

// The stick past its dead zone, -1 .. 1.
double tilt(int v) {
  if (std::abs(v) <= kDeadZone) return 0;
  const double t = (std::abs(v) - kDeadZone) / (32767.0 - kDeadZone);
  return std::min(t, 1.0) * (v < 0 ? -1 : 1);
}

bool abutton(const ControlsState& c, int s, bool prev) {
  const int a = static_cast<int>(PadButton::A);
  return prev ? c.prevbuttons[s][a] : c.buttons[s][a];
}

}  // namespace

void padpointer(Game& g) {
  ControlsState& c = g.ctl;
  if (g.app.screenmode != ScreenMode::menu) {
    c.pointerpad = -1;
    return;
  }
  EditorState& e = g.ed;
  // The mouse may have moved the pointer since the last frame.
  if (std::lround(c.pointerx) != e.mousex || std::lround(c.pointery) != e.mousey) {
    c.pointerx = e.mousex;
    c.pointery = e.mousey;
  }
  double dx = 0, dy = 0;
  for (int s = 0; s < padslots; ++s) {
    if (!c.present[s]) continue;
    dx += tilt(g.plat.padAxis(s, PadAxis::LeftX));
    dy += tilt(g.plat.padAxis(s, PadAxis::LeftY));
  }
  const int fps = std::max(g.app.fps, 1);
  if (dx != 0 || dy != 0) {
    c.pointerx = std::clamp(c.pointerx + dx * kFullSpeed / fps, 0.0, 2.0 * g.app.vieww - 1);
    c.pointery = std::clamp(c.pointery + dy * kFullSpeed / fps, 0.0, g.app.viewh - 1.0);
    FormMouseMove(g, static_cast<int>(std::lround(c.pointerx)), static_cast<int>(std::lround(c.pointery)));
  }
  // A pressed: the button goes down; the same pad's A let go: up (a click
  // acts on the release, as the mouse's does).
  for (int s = 0; s < padslots && g.app.screenmode == ScreenMode::menu; ++s) {
    if (!c.present[s]) {
      if (c.pointerpad == s) c.pointerpad = -1;
      continue;
    }
    const bool now = abutton(c, s, false), before = abutton(c, s, true);
    if (now && !before && c.pointerpad < 0) {
      c.pointerpad = s;
      FormMouseDown(g, MouseButton::Left, e.mousex, e.mousey);
    } else if (!now && before && c.pointerpad == s) {
      c.pointerpad = -1;
      FormMouseUp(g, MouseButton::Left, e.mousex, e.mousey);
    }
  }
}
