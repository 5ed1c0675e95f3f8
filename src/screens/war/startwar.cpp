#include "screens/war/startwar.h"

#include <cstdio>
#include <memory>

#include "lang/tr.h"
#include "match/race.h"
#include "screens/shop/shopsetup.h"
#include "screens/war/buildmap.h"
#include "screens/war/war.h"
#include "state/game.h"

namespace {

// The one level of a war started with no level chosen. A race is drawn
// among the levels with gates enough for one, when there are any, so that
// it is not passed over at once; with every level fit for a race the draw
// is the same as for the other match types.
int32_t randomlevel(Game& g) {
  const int32_t last = g.lvl.lastlevel;
  if (g.app.matchtype == MatchType::kilpa) {
    int32_t fit[kLevelSlots];
    int32_t n = 0;
    for (int32_t k = 0; k <= last; ++k)
      if (raceready(g.lvl.levelnames[k])) fit[n++] = k;
    if (n > 0) return fit[Random(g, n)];
  }
  return Random(g, last + 1);
}

}  // namespace

bool startwar(Game& g, MatchType type, const std::vector<int32_t>& levels) {
  War& w = g.war;
  if (g.lvl.lastlevel < 0) {
    // No level files: there is nothing to fight on.
    w.menumessage = N_("kentät-kansiossa ei ole yhtään kenttää - sotaa ei voi aloittaa");
    std::fprintf(stderr, "zarvo: %s\n", shown(w.menumessage).c_str());
    return false;
  }
  w.menumessage.clear();
  g.app.matchtype = type;
  aloita(g);
  w.warlen = 0;
  for (const int32_t k : levels)
    if (w.warlen < kMaxWarLevels) w.warlevels[++w.warlen] = k;
  if (w.warlen == 0) {
    w.warlen = 1;
    w.warlevels[1] = randomlevel(g);
  }
  w.battleno = 0;
  return true;
}

void openshop(Game& g) {
  g.app.screenmode = ScreenMode::viritys;
  g.a.s_menuback.reset();  // the menu builder makes it again
  buildviritys(g);
}

bool passshop(Game& g) {
  if (!buildmap(g)) return false;
  g.app.screenmode = ScreenMode::peli;
  return true;
}

void freshwar(Game& g) {
  g.t = *std::make_unique<Tables>();
  for (Bike& b : g.bikes) {
    const int32_t gang = b.gang;
    b = Bike{};
    b.gang = gang;
  }
  g.dead = {};
  g.wreckpending = {};
  g.war = War{};
}
