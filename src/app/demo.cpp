#include "app/demo.h"

#include <cstdint>

#include "platform/keys.h"
#include "platform/pad.h"
#include "screens/menu/buildmenu.h"
#include "screens/menu/menusta.h"
#include "state/game.h"

namespace {

constexpr uint32_t kIdleMs = 60000;

void enddemo(Game& g) {
  ComputerState& c = g.ai;
  for (int p = 0; p < 2; ++p) c.riders[p].on = c.demosaved[p];
  c.demo = false;
  c.idle = false;
  if (g.app.screenmode != ScreenMode::menu) buildmenu(g);
}

void startdemo(Game& g) {
  ComputerState& c = g.ai;
  for (int p = 0; p < 2; ++p) {
    c.demosaved[p] = c.riders[p].on;
    c.riders[p].on = true;
  }
  c.demo = true;
  c.idle = false;
  // Deathmatch, "kilpa", "teurastus" in turn, on the war's levels as the
  // set-up page has them (a random one when none is chosen).
  menusta(g, c.demos++ % 3);
  // A war that could not start (no levels) leaves the menus as they were.
  if (g.app.screenmode == ScreenMode::menu) enddemo(g);
}

}  // namespace

bool anyinput(Game& g) {
  ComputerState& c = g.ai;
  bool any = g.ed.mousex != c.lastmousex || g.ed.mousey != c.lastmousey;
  c.lastmousex = g.ed.mousex;
  c.lastmousey = g.ed.mousey;
  for (int k = 0; k < vk::Physical && !any; ++k) any = g.plat.keyDown(k);
  if (!any) any = g.plat.keyDown(vk::LButton);
  for (int s = 0; s < padslots && !any; ++s) {
    if (!g.plat.padPresent(s)) continue;
    for (int b = 0; b < padbuttons && !any; ++b) any = g.plat.padButton(s, static_cast<PadButton>(b));
  }
  return any;
}

bool demostep(Game& g) {
  ComputerState& c = g.ai;
  const bool input = anyinput(g);
  if (c.demoquiet) {
    c.demoquiet = input;
    return input;
  }
  if (c.demo) {
    if (input) {
      enddemo(g);
      c.demoquiet = true;
      return true;
    }
    // The war has ended by itself: back on the menus, the riders' own.
    if (g.app.screenmode == ScreenMode::menu) enddemo(g);
    return false;
  }
  const bool mainpage = g.app.screenmode == ScreenMode::menu && g.app.menupage == MenuPage::pää;
  const uint32_t now = g.plat.tickCount();
  if (!mainpage || input || !c.idle) {
    c.idle = mainpage && !input;
    c.idlesince = now;
  } else if (now - c.idlesince >= kIdleMs) {
    startdemo(g);
  }
  return false;
}
