#include "match/matchend.h"

#include <cstdint>

#include "match/pits.h"
#include "match/resultpicture.h"
#include "state/game.h"

void endmatch(Game& g, int32_t winner) {
  // Only the first rule to end the match in a frame counts.
  if (g.app.screenmode != ScreenMode::peli) return;
  g.war.winner = winner;
  buildvoitto(g);
  g.app.screenmode = ScreenMode::loppu;
}

void timelimit(Game& g) {
  const int64_t elapsed = static_cast<uint32_t>(tickcount(g) - g.war.starttick);
  if (static_cast<int64_t>(g.cfg.loppuaika) - elapsed < 0) endmatch(g, 2);
}

void bothdestroyed(Game& g) {
  if (g.dead[0] && g.dead[1] && stopped(g.bikes[0]) && stopped(g.bikes[1])) endmatch(g, 2);
}
