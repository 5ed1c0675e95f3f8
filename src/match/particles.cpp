#include "match/particles.h"

#include "draw/rotate.h"
#include "match/closeup.h"
#include "match/stamp.h"
#include "match/view.h"
#include "state/game.h"

void particlestep(Game& g) {
  Tables& t = g.t;
  Assets& a = g.a;
  const double fall = 2000.0 / g.app.fps;
  Surface* back = g.display.back.get();
  const Rect area[2] = {back ? viewarea(g.app.viewclip[0], *back) : Rect{},
                        back ? viewarea(g.app.viewclip[1], *back) : Rect{}};
  // Particles that land leave the table; the rest close up behind them in
  // one pass, keeping their order (as if each removal moved the later ones
  // down one slot, without moving the tail once per removal).
  const int32_t n = t.nparticle;
  CloseUp<Particle> table(t.particles.data(), 1);
  // The generator is worked in a local copy (nothing else in the loop
  // draws from it), so its state stays in a register; it is put back after.
  Rng rng = g.rng;
  // Each view's screen offset of a map point, as viewx and viewy give it.
  int32_t ox[2], oy[2];
  for (int v = 0; v < 2; ++v) {
    ox[v] = viewx(g, v, 0);
    oy[v] = viewy(g, v, 0);
  }
  for (int32_t i = 1; i <= n; ++i) {
    Particle& p = t.particles[i];
    // Half of the particles sit out each frame: they flicker, and fly at
    // half their nominal speed.
    if (rng.Random(2) != 0) {
      p.x += p.vx;
      p.y += p.vy;
      if (p.flight > 0) {
        p.flight -= fall;
      } else {
        // Landed: a drop of blood stains the ground for good.
        if (p.kind == 0) {
          const SurfacePtr& stain = a.s_veri[rng.Random(3)];
          if (stain && a.s_ground) draw(*a.s_ground, rnd(p.x), rnd(p.y), true, *stain);
        }
        table.drop(i);
        continue;
      }
      const int32_t look = 3 * p.kind + rng.Random(3);
      if (look >= 0 && look < 6 && a.s_veri[look] && back) {
        const Surface& pic = *a.s_veri[look];
        const int32_t x = rnd(p.x), y = rnd(p.y);
        for (int v = 0; v < 2; ++v) stamp(*back, area[v], x + ox[v], y + oy[v], pic);
      }
    }
  }
  t.nparticle = table.finish(n + 1) - 1;
  g.rng = rng;
}
