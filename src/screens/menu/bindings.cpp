/*
 * Handles the page's keys, shows its state and stores each change in the settings file at once.
 * bindingkeys runs from menukeys and either moves and acts on the chosen line or, while a wait is
 * on, hands the frame to awaitkey, which passes one fresh key press to tryto. Both sides share
 * g.ctl: bindsel is the line, waiting the mode, heldatwait the keys that don't count yet, and
 * bindmessage what drawbindingpage shows.
 */
#include "screens/menu/bindings.h"

#include <array>
#include <string>

#include "audio/audio.h"
#include "draw/font.h"
#include "files/ini.h"
#include "files/keybindings.h"
#include "files/keynames.h"
#include "lang/tr.h"
#include "platform/keys.h"
#include "screens/menu/menupages.h"
#include "screens/menu/menusta.h"
#include "state/game.h"

namespace {

// The order is that of the second index of ControlsState::keys.
constexpr std::array<const char*, ridingcontrols> kLabels = {N_("vasemmalle"), N_("oikealle"), N_("kaasu"),
                                                              N_("jarru"),      N_("ammu"),     N_("seuraava ase")};

// Player 0 rides the right half of the screen, player 1 the left.
std::string playerof(int p) { return p == 0 ? N_("oikea") : N_("vasen"); }

void text(Game& g, int x, int y, const std::string& t, int size) { kirjota(g, x, y, t, *g.display.back, size); }

// Keys the game keeps for itself: Esc (it ends the wait), p (pause), the
// function keys and the mouse button.
bool reserved(int key) {
  return key == vk::Escape || key == vk::P || (key >= vk::F1 && key <= vk::F12) || key >= vk::LButton;
}

void tryto(Game& g, int key) {
  ControlsState& c = g.ctl;
  const int n = c.bindsel;
  const int p = n / ridingcontrols, i = n % ridingcontrols;
  // Both refusals return with waiting still set, so another key can be tried straight away.
  if (reserved(key)) {
    c.bindmessage = fill(N_("näppäin {1} on pelin oma"), {keylabel(key)});
    return;
  }
  // A clash comes back as a line number, split the same way to name its owner; a negative result
  // means the key is free.
  const int other = bindingclash(c, key, n);
  if (other >= 0) {
    c.bindmessage = fill(N_("näppäin {1} on jo käytössä - {2} {3}"),
                         {keylabel(key), playerof(other / ridingcontrols), kLabels[other % ridingcontrols]});
    return;
  }
  c.keys[p][i] = key;
  c.waiting = false;
  c.bindmessage.clear();
  writeini(g);
}

// While a key is awaited: keys held when the wait began count once let go;
// the first key to go down after is taken.
void awaitkey(Game& g) {
  ControlsState& c = g.ctl;
  if (keydown(g, vk::Escape) && !c.heldatwait[vk::Escape]) {
    c.waiting = false;
    c.bindmessage.clear();
    // bindingkeys wants anim1 above 200 for Esc, so the press that ends the wait doesn't also
    // leave the page.
    g.app.anim1 = 0;
    return;
  }
  for (int k = 1; k < vk::Physical; ++k) {
    const bool down = keydown(g, k);
    if (c.heldatwait[k]) {
      if (!down) c.heldatwait[k] = false;
      continue;
    }
    if (!down) continue;
    c.heldatwait[k] = true;  // a refused key must be let go before it is tried again
    tryto(g, k);
    return;
  }
}

void beginwait(Game& g) {
  ControlsState& c = g.ctl;
  c.waiting = true;
  // The Enter that starts the wait is still down here; unmarked, it would be bound in the next
  // frame.
  for (int k = 0; k < vk::Count; ++k) c.heldatwait[k] = keydown(g, k);
  c.bindmessage = N_("paina uutta näppäintä - esc peruu");
}

}  // namespace

void openbindings(Game& g) {
  g.app.menupage = MenuPage::näppäimet;
  g.ctl.bindsel = 0;
  g.ctl.waiting = false;
  // A message of the settings file's keys, if any, is shown until Esc.
}

void bindingkeys(Game& g) {
  AppState& a = g.app;
  ControlsState& c = g.ctl;
  // This comes first so that the arrows and Enter can be bound instead of working the page.
  if (c.waiting) {
    awaitkey(g);
    return;
  }
  if (keydown(g, vk::Escape) && a.anim1 > 200) {
    a.anim1 = 0;
    c.bindmessage.clear();
    a.menupage = MenuPage::asetus;
    return;
  }
  for (const bool down : {false, true}) {
    if (!keydown(g, down ? vk::Down : vk::Up) || a.anim2 <= 100) continue;
    // Zeroing anim2 also makes Up win when both arrows are held, as Down then fails the test in
    // the same pass.
    a.anim2 = 0;
    c.bindsel = down ? (c.bindsel >= bindinglines - 1 ? 0 : c.bindsel + 1)
                     : (c.bindsel <= 0 ? bindinglines - 1 : c.bindsel - 1);
    menuclick(g, sound::klak);
  }
  if (keydown(g, vk::F2) && a.anim1 > 200) {
    a.anim1 = 0;
    // Both players' keys are replaced; rumble keeps its setting.
    c.keys = defaultkeys;
    c.bindmessage = N_("oletusnäppäimet palautettu");
    menuclick(g, sound::klok);
    writeini(g);
  }
  if (keydown(g, vk::Return) && a.anim1 > 200) {
    a.anim1 = 0;
    menuclick(g, sound::klok);
    if (c.bindsel < 2 * ridingcontrols) {
      beginwait(g);
    } else {
      c.rumble = !c.rumble;
      writeini(g);
    }
  }
}

void drawbindingpage(Game& g) {
  const AppState& a = g.app;
  const ControlsState& c = g.ctl;
  // vieww is half the screen width, so 160 means 320 x 240.
  const int x = a.vieww == 160 ? 10 : a.viewh / 6, line = a.linestep, top = a.viewh / 3;
  const int keyx = x + (a.vieww == 160 ? 130 : 260);
  for (int n = 0; n < bindinglines; ++n) {
    const int y = top + n * line;
    if (n < 2 * ridingcontrols) {
      const int p = n / ridingcontrols, i = n % ridingcontrols;
      text(g, x, y, trf("{1} - {2}", {tr(playerof(p)), tr(kLabels[i])}), 0);
      const bool awaited = c.waiting && c.bindsel == n;
      text(g, keyx, y, awaited ? "..." : keylabel(c.keys[p][i]), 0);
    } else {
      text(g, x, y, _("tärinä"), 0);
      if (c.rumble) text(g, keyx, y, "-x-", 0);
    }
  }
  glow(g, g.a.s_kursori.get(), x + 23, top + line / 2 + c.bindsel * line);
  const int low = a.vieww == 160 ? 0 : 1;
  text(g, x, top - 2 * line, _("enter - vaihda   f2 - oletukset   esc - takaisin"), low);
  // The lines fill rows 0 to 12, so row 14 leaves a blank one above the message.
  if (!c.bindmessage.empty()) text(g, x, top + (bindinglines + 1) * line, shown(c.bindmessage), low);
}

void drawpadmessage(Game& g) {
  if (g.ctl.padmessage.empty()) return;
  const bool low = g.app.vieww == 160;
  text(g, 2, low ? 10 : 14, shown(g.ctl.padmessage), low ? 0 : 1);
}
