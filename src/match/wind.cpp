#include "match/wind.h"

#include "draw/rotate.h"
#include "state/game.h"

void windstep(Game& g) {
  Wind& w = g.t.wind;
  const double fps = g.app.fps;
  // A target reached (to the nearest ten) gives way to a new one.
  if (rnd(w.wind * 0.1) == rnd(w.windto * 0.1)) w.windto = Random(g, 400) - 200;
  if (rnd(w.winddir * 0.1) == rnd(w.winddirto * 0.1)) w.winddirto = Random(g, 360);
  if (w.windto > w.wind)
    w.wind += 40 / fps;
  else
    w.wind -= 40 / fps;
  if (w.winddirto > w.winddir)
    w.winddir += 50 / fps;
  else
    w.winddir -= 50 / fps;
}
