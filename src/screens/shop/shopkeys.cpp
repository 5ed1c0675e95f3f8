// The keys of the tuning shop, both players at once: player 0's on the
// arrows, Ctrl and Enter with the timer anim1, player 1's on e, d, s, f, Tab
// and the key left of 1 with anim2; the price file is saved after them.
#include "files/prices.h"
#include "platform/keys.h"
#include "screens/shop/shop.h"
#include "state/game.h"

namespace {

// A shop key of one player: taken while the key is held, its timer is over
// the threshold and the shop is still open (a purchase may have started the
// match in this very call); the timer then starts again.
bool taken(Game& g, int key, int32_t& timer, int32_t threshold) {
  if (g.app.screenmode != "viritys" || !keydown(g, key) || timer <= threshold) return false;
  timer = 0;
  return true;
}

}  // namespace

void shopkeys(Game& g) {
  AppState& app = g.app;
  if (app.screenmode != "viritys") return;
  int32_t& t0 = app.anim1;
  int32_t& t1 = app.anim2;
  if (taken(g, vk::Escape, t0, 200)) matsiin(g);
  if (taken(g, vk::Control, t0, 100)) osta(g, 0);
  if (taken(g, vk::Tab, t1, 100)) osta(g, 1);
  if (taken(g, vk::Return, t0, 100)) myy(g, 0);
  if (taken(g, vk::Section, t1, 100)) myy(g, 1);
  if (taken(g, vk::Down, t0, 100)) seuraava(g, 0);
  if (taken(g, vk::E, t1, 100)) edellinen(g, 1);
  if (taken(g, vk::Up, t0, 100)) edellinen(g, 0);
  if (taken(g, vk::D, t1, 100)) seuraava(g, 1);
  if (taken(g, vk::Right, t0, 100)) viisieteen(g, 0);
  if (taken(g, vk::Left, t0, 100)) viisitaakse(g, 0);
  if (taken(g, vk::F, t1, 100)) viisieteen(g, 1);
  if (taken(g, vk::S, t1, 100)) viisitaakse(g, 1);
  // Every frame spent in the shop, this one too if the match has just begun.
  savehinta(g);
}
