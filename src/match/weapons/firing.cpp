/*
 * Fires the weapon a bike has selected. ammu turns away a bad weapon index, a running reload,
 * missing stock or an empty magazine, and sets the reload when rounds run low. It then either
 * hands a fighter item to palkkaa or launches projectiles into slots from uusiammus, and flash
 * draws over the last of them.
 */
#include "match/weapons/firing.h"

#include <cmath>
#include <numbers>

#include "audio/audio.h"
#include "draw/pixels.h"
#include "draw/rotate.h"
#include "match/soittele.h"
#include "match/weapons/hiring.h"
#include "match/weapons/projectiles.h"
#include "state/game.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// The muzzle flash over the last projectile launched, in both views.
void flash(Game& g, const Projectile& q) {
  if (!g.a.s_suulie || !g.display.back) return;
  const AppState& app = g.app;
  const Bike& b0 = g.bikes[0];
  const Bike& b1 = g.bikes[1];
  const int32_t x = rnd(q.x), y = rnd(q.y);
  transu(g, x - app.viewrect[0].left + app.vieww + b0.shakex, y - app.viewrect[0].top + b0.shakey,
         *g.a.s_suulie, *g.display.back, false, 0);
  transu(g, x - app.viewrect[1].left + b1.shakex, y - app.viewrect[1].top + b1.shakey, *g.a.s_suulie,
         *g.display.back, false, 1);
}

}  // namespace

void ammu(Game& g, int player) {
  const int32_t p = player == 1 ? 1 : 0;
  const size_t pi = static_cast<size_t>(p);
  Bike& b = g.bikes[pi];
  if (b.weapon < WeaponTable::shopfirst || b.weapon > WeaponTable::last) return;
  Weapon& w = g.weapons[b.weapon];
  const int32_t cx = rnd(b.x + kBikeHalf), cy = rnd(b.y + kBikeHalf);
  // 1 - 3. Reloading, none owned, or an empty magazine (a click).
  if (w.reloading[pi] > 1) return;
  if (w.stock[pi] < 1) return;
  if (rnd(w.ammo[pi]) < 1) {
    soittele(g, cx, cy, sound::tyhja, 0);
    return;
  }
  // 4. The last rounds start the reload; they are still fired below.
  if (rnd(w.ammo[pi]) <= w.stock[pi])
    w.reloading[pi] = w.magazine * w.reloadtime * (g.cfg.lataus + 1) * 0.01;
  // 5. A fighter.
  if (w.category == Category::persoona) {
    palkkaa(g, p, b.weapon);
    return;
  }
  if (w.category != Category::ase) return;
  // 6. One volley for every unit owned.
  soittele(g, cx, cy, w.firesound, 0);
  const Projectile* last = nullptr;
  // Each volley takes one round and launches pellets + 1 projectiles: stock 3 with pellets 4 uses
  // 3 rounds for 15 projectiles.
  for (int32_t v = 0; v < w.stock[pi]; ++v) {
    if (rnd(w.ammo[pi]) < 1) return;  // out of rounds: no flash
    w.ammo[pi] -= 1;
    for (int32_t k = 0; k <= w.pellets; ++k) {
      // Negative damage is taken from the firing bike's own health, once per projectile.
      if (w.damage < 0) b.health += w.damage;
      // uusiammus clears nothing, so the slot may still hold an earlier projectile's values until
      // they are overwritten below.
      Projectile& q = uusiammus(g);
      const double a = (b.angle + w.muzzleangle + Random(g, w.pellets)) * kDeg;
      q.x = b.x + kBikeHalf + w.muzzledist * std::cos(a);
      q.y = b.y + kBikeHalf + w.muzzledist * std::sin(a);
      b.pushangle = rnd(b.angle - 180);
      b.pushspeed += w.recoil;
      q.weapon = b.weapon;
      q.owner = p;
      // Centred on the heading: at heading 90 and spread 10 the random part is added to 85.
      q.angle = rnd(b.angle) - w.spread / 2 + Random(g, w.spread);
      q.speed = w.speed;
      if (b.turnrate > q.speed) q.speed = b.turnrate;
      q.vx = q.speed * std::cos(q.angle * kDeg);
      q.vy = q.speed * std::sin(q.angle * kDeg);
      // Range 100 gives 50 plus Random(g, 50); a life of 999 does not run down, since fly skips
      // ageing for it.
      q.life = w.range < 999 ? Random(g, rnd(w.range * 0.5)) + w.range * 0.5 : 999;
      last = &q;
    }
  }
  if (last) flash(g, *last);
}
