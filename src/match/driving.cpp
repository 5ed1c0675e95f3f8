#include "match/driving.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "draw/pixels.h"
#include "draw/rotate.h"
#include "state/game.h"

namespace {

double rad(double deg) { return deg * (1.0 / 180.0) * std::numbers::pi; }

void steerleft(Bike& b, double fps) {
  if (b.speed > 1)
    b.angle -= b.turnrate / fps;
  else if (b.speed < -1)
    b.angle += b.turnrate / fps;
  if (b.angle <= -1) b.angle = 359;
  b.speed -= b.speed * 0.05 / fps;
}

void steerright(Bike& b, double fps) {
  if (b.speed > 1)
    b.angle += b.turnrate / fps;
  else if (b.speed < -1)
    b.angle -= b.turnrate / fps;
  if (b.angle >= 360) b.angle = 0;
  b.speed -= b.speed * 0.05 / fps;
}

}  // namespace

int32_t bikeframe(const Bike& b) { return std::clamp(b.frame, 0, 36); }

void setturnrate(Game& g, int p) {
  Bike& b = g.bikes[p];
  const double fps = g.app.fps;
  b.turnrate = 0;
  if (std::fabs(b.speed) > 2500 / fps) b.turnrate = std::fabs(b.dspeed) * fps * 2;
  if (b.dspeed < -1) b.turnrate = 150;
  if (rnd(b.dspeed) == 0) b.turnrate = 0;
}

void drive(Game& g, int p, const Controls& c) {
  Bike& b = g.bikes[p];
  const bool alive = !g.dead[p];
  const double fps = g.app.fps;
  if (alive && c.left) steerleft(b, fps);
  if (alive && c.right) steerright(b, fps);
  b.throttle = false;
  if (alive && c.throttle) {
    b.throttle = true;
    if (b.speed < b.maxspeed) b.speed += b.accel / fps;
  }
  if (alive && c.brake && b.speed >= -3000 / fps) b.speed = rnd(b.speed - 2 * b.accel / fps);
}

void ajamopo(Game& g, int p) {
  Bike& b = g.bikes[p];
  const double fps = g.app.fps;
  // 1. Heading within one turn.
  if (b.angle < 0) b.angle += 360;
  if (b.angle > 360) b.angle -= 360;
  // 2. Own motion, only above a crawl.
  if (b.speed > 2000 / fps || b.speed < -2000 / fps) {
    b.x += std::cos(rad(b.angle)) * b.speed / fps;
    b.y += std::sin(rad(b.angle)) * b.speed / fps;
  }
  // 3, 4. Knock-back.
  if (b.pushangle < 0) b.pushangle += 360;
  if (b.pushangle > 360) b.pushangle -= 360;
  b.x += std::cos(rad(b.pushangle)) * b.pushspeed / fps;
  b.y += std::sin(rad(b.pushangle)) * b.pushspeed / fps;
  // 5. The knock-back dies away. At ten frames a second or fewer one step
  // would carry it past zero (and at 4 it would grow without end), so it
  // then stops at once.
  if (std::fabs(b.pushspeed) <= 800 / g.app.fps || 10 / fps >= 1)
    b.pushspeed = 0;
  else
    b.pushspeed = rnd(b.pushspeed - b.pushspeed * 10 / fps);
  // 6. Rolling friction while the throttle is off.
  if (!b.throttle) {
    if (b.speed > 0)
      b.speed -= 60 / fps;
    else
      b.speed += 60 / fps;
  }
  // 7. The speed change that steering follows.
  if (rnd(b.speed) > b.maxspeed - 1520 / fps)
    b.dspeed = 76 / fps;
  else
    b.dspeed = b.speed - b.prevspeed;
  // 8. Skid mark behind the centre whenever the speed changes.
  if (std::fabs(b.prevspeed - b.speed) > 1 && g.a.s_skid && g.a.s_ground) {
    const Rd back = rotleft(b.angle - 180, 3);
    const int sx = std::max(rnd(b.x) + 27 + back.x, 0);
    const int sy = std::max(rnd(b.y) + 27 + back.y, 0);
    transu(g, sx, sy, *g.a.s_skid, *g.a.s_ground, true, 2);
  }
  // 9. Never far off the map.
  if (b.x < -50) b.x = -50;
  if (b.y < -50) b.y = -50;
  if (b.x >= g.lvl.mapw - 6) b.x = g.lvl.mapw - 6;
  if (b.y >= g.lvl.maph - 6) b.y = g.lvl.maph - 6;
}
