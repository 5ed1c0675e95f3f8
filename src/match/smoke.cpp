#include "match/smoke.h"

#include "draw/pixels.h"
#include "match/closeup.h"
#include "match/stamp.h"
#include "match/view.h"
#include "state/game.h"

void smokestep(Game& g) {
  Tables& t = g.t;
  Assets& a = g.a;
  const int32_t fps = g.app.fps;
  // Spent puffs leave the table; the rest close up in one pass, keeping
  // their order.
  const int32_t n = t.npuff;
  CloseUp<Puff> table(t.puffs.data(), 1);
  for (int32_t i = 1; i <= n; ++i) {
    Puff& p = t.puffs[i];
    p.life -= 200 / fps;
    if (p.life <= 0) {
      table.drop(i);
      continue;
    }
    if (p.kind == 0) {
      // Smoke churns: a new picture now and then, more often the shorter
      // the puff's life.
      const int32_t k = (2 * p.lifetime) / fps;
      if (k <= 0 || Random(g, k) == 0) p.picture = Random(g, 3);
    } else {
      p.picture = 2 + p.kind;
    }
    const SurfacePtr& pic = p.picture >= 0 && p.picture < 6 ? a.s_savu[p.picture]
                                                            : a.s_savu[0];
    if (pic && g.display.back) {
      const int32_t hw = pic->width() / 2, hh = pic->height() / 2;
      for (int v = 0; v < 2; ++v) {
        const int32_t x = viewx(g, v, p.x), y = viewy(g, v, p.y);
        // A puff that misses the view is blended nowhere: passed over here.
        const Rect box{x - hw, y - hh, x + hw, y + hh};
        if (g.cfg.savutukset && intersect(box, g.app.viewclip[v]).empty()) continue;
        if (g.cfg.savutukset)
          transu(g, x, y, *pic, *g.display.back, false, v);
        else
          stamp(*g.display.back, viewarea(g.app.viewclip[v], *g.display.back),
                x - pic->width() / 2, y - pic->height() / 2, *pic);
      }
    }
  }
  t.npuff = table.finish(n + 1) - 1;
}
