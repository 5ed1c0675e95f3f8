// The keys of the tuning shop, both players at once: each player's shop
// controls (on the keyboard the riding keys: by default player 0's on the
// arrows, Ctrl and Enter, player 1's on e, d, s, f, Tab and the key left of
// 1), player 0's with the timer anim1, player 1's with anim2; the price file
// is saved after them.
#include "controls/controls.h"
#include "files/prices.h"
#include "screens/shop/shop.h"
#include "state/game.h"

namespace {

// A shop key of one player: taken while the key is held, its timer is over
// the threshold and the shop is still open (a purchase may have started the
// match in this very call); the timer then starts again.
bool taken(Game& g, bool held, int32_t& timer, int32_t threshold) {
  if (g.app.screenmode != ScreenMode::viritys || !held || timer <= threshold) return false;
  timer = 0;
  return true;
}

// A player's shop control: player 0's on timer anim1, player 1's on anim2.
bool taken(Game& g, int p, Control c) {
  if (g.app.screenmode != ScreenMode::viritys) return false;
  return taken(g, controlheld(g, p, c), p == 0 ? g.app.anim1 : g.app.anim2, 100);
}

}  // namespace

void shopkeys(Game& g) {
  AppState& app = g.app;
  if (app.screenmode != ScreenMode::viritys) return;
  if (taken(g, sharedheld(g, Shared::Escape), app.anim1, 200)) matsiin(g);
  if (taken(g, 0, Control::Buy)) osta(g, 0);
  if (taken(g, 1, Control::Buy)) osta(g, 1);
  if (taken(g, 0, Control::Sell)) myy(g, 0);
  if (taken(g, 1, Control::Sell)) myy(g, 1);
  if (taken(g, 0, Control::Next)) seuraava(g, 0);
  if (taken(g, 1, Control::Prev)) edellinen(g, 1);
  if (taken(g, 0, Control::Prev)) edellinen(g, 0);
  if (taken(g, 1, Control::Next)) seuraava(g, 1);
  if (taken(g, 0, Control::FiveOn)) viisieteen(g, 0);
  if (taken(g, 0, Control::FiveBack)) viisitaakse(g, 0);
  if (taken(g, 1, Control::FiveOn)) viisieteen(g, 1);
  if (taken(g, 1, Control::FiveBack)) viisitaakse(g, 1);
  // Every frame spent in the shop, this one too if the match has just begun.
  savehinta(g);
}
