// The keys of the menu pages and the help screen.
#include <cstdio>

#include "audio/audio.h"
#include "draw/font.h"
#include "files/ini.h"
#include "files/language.h"
#include "platform/keys.h"
#include "screens/menu/asetus.h"
#include "screens/menu/bindings.h"
#include "screens/menu/menukeys.h"
#include "screens/menu/menusta.h"
#include "screens/shutdown.h"
#include "state/game.h"
#include "world/level.h"
#include "world/shadows.h"

namespace {

constexpr int32_t kLastSettingsLine = asetusrows - 1;  // 14
constexpr int32_t kLastGangLine = 5;

// Back on the main page with its highlight on the first caption.
void tomainpage(Game& g) {
  g.app.menupage = MenuPage::pää;
  g.app.cursory = g.app.viewh / 3;
}

// What a settings rule leaves to the keys: the page, the music.
void settingseffect(Game& g, AsetusEffect e) {
  switch (e) {
    case AsetusEffect::back:
      g.app.menusel = 0;
      tomainpage(g);
      break;
    case AsetusEffect::musicoff: stopmusic(g); break;
    case AsetusEffect::musicon: kappale(g, kRandomTrack); break;
    case AsetusEffect::applyvolume: setmusicvolume(g); break;
    // The frame routine reloads the game in the new mode once this frame's
    // keys are done (the settings file is written first).
    case AsetusEffect::displaymode: g.app.modechange = true; break;
    // The player's choice rules over the command line's from now on; the
    // game reloads as for a new display mode, for the pictures with words.
    case AsetusEffect::language:
      setlanguagerequest(std::nullopt, systemlanguage());
      if (const std::string why = switchlanguage(*languagenamed(g.cfg.kieli)); !why.empty())
        std::fprintf(stderr, "zarvo: %s\n", why.c_str());
      g.app.modechange = true;
      break;
    case AsetusEffect::none: break;
  }
}

// The setting id of the settings line under the cursor.
int32_t settingunder(Game& g) {
  menuarrange(g, g.app.menusel);
  return g.app.arranged;
}

void openeditor(Game& g) {
  AppState& a = g.app;
  a.screenmode = ScreenMode::editori;
  luemap(g, "default");
  a.rc = Rect{0, 0, 640, 480};
  varjotetc(g);
}

void sideways(Game& g, bool right) {
  AppState& a = g.app;
  if (a.menupage == MenuPage::asetus) {
    const int32_t id = settingunder(g);
    settingseffect(g, right ? asetusright(g.cfg, id) : asetusleft(g.cfg, id));
    menuclick(g, sound::klik);
  } else if (a.menupage == MenuPage::jengit) {
    if (Gang* j = gangpagegang(g)) right ? gangright(*j, a.menusel) : gangleft(*j, a.menusel);
    menuclick(g, sound::klik);
  }
}

}  // namespace

void menukeys(Game& g) {
  AppState& a = g.app;
  if (a.screenmode != ScreenMode::menu) return;
  const MenuPage page = a.menupage;
  // 1. Help while F1 is held.
  if (keydown(g, vk::F1)) {
    a.screenmode = ScreenMode::help;
    a.anim1 = 0;
  }
  // 2. The level editor; the rest of its keys are the editor block's.
  if (keydown(g, vk::F5) && page == MenuPage::pää) {
    openeditor(g);
    return;
  }
  // The key binding page has keys of its own; F3 opens it from the
  // settings page.
  if (page == MenuPage::näppäimet) {
    bindingkeys(g);
    return;
  }
  if (page == MenuPage::asetus && keydown(g, vk::F3) && a.anim1 > 200) {
    a.anim1 = 0;
    openbindings(g);
    return;
  }
  // 3. Escape: out of the game from the main page, else one page back.
  if (keydown(g, vk::Escape) && a.anim1 > 200) {
    a.menusel = 0;
    a.anim1 = 0;
    if (page == MenuPage::pää) {
      sulje(g);
      return;
    }
    if (page == MenuPage::jengit)
      a.menupage = MenuPage::kysely;
    else
      tomainpage(g);
  }
  // 4, 5. The cursor of the settings and gang pages.
  for (const bool down : {false, true}) {
    if (!keydown(g, down ? vk::Down : vk::Up) || a.anim2 <= 100) continue;
    a.anim2 = 0;
    if (page == MenuPage::asetus) {
      a.menusel = down ? (a.menusel >= kLastSettingsLine ? 0 : a.menusel + 1)
                       : (a.menusel <= 0 ? kLastSettingsLine : a.menusel - 1);
      menuclick(g, sound::klak);
    } else if (page == MenuPage::jengit) {
      menuclick(g, sound::klak);
      a.menusel = down ? (a.menusel >= kLastGangLine ? 0 : a.menusel + 1)
                       : (a.menusel <= 0 ? kLastGangLine : a.menusel - 1);
    }
  }
  // 6, 7. Left and Right change the line's value.
  if (keydown(g, vk::Left) && a.anim1 > 100) {
    a.anim1 = 0;
    sideways(g, false);
  }
  if (keydown(g, vk::Right) && a.anim1 > 100) {
    a.anim1 = 0;
    sideways(g, true);
  }
  // 8. Enter.
  if (keydown(g, vk::Return) && a.anim1 > 200) {
    a.anim1 = 0;
    if (page == MenuPage::tietoa) {
      menuclick(g, sound::klok);
      tomainpage(g);
    } else if (page == MenuPage::asetus) {
      menuclick(g, sound::klok);
      settingseffect(g, asetusenter(g.cfg, settingunder(g)));
      writeini(g);
    }
  }
}
