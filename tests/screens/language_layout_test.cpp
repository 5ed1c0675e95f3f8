// Texts that grow in English still fit where they are drawn: the settings
// page's labels end before their values' column, and the shop's item names
// are no longer than the longest Finnish one its cells are drawn for. Both
// languages, both display modes.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/startup.h"
#include "files/language.h"
#include "files/paths.h"
#include "files/settingtable.h"
#include "gfx/utf8.h"
#include "match/weapons/weapon.h"
#include "screens/menu/asetus.h"
#include "state/game.h"
#include "support/catalogue.h"
#include "support/fresh.h"

namespace {

struct InGameFolder {
  InGameFolder() { setGameFolders(GameFolders{ZARVO_GAME_DIR, ZARVO_GAME_DIR}); }
  ~InGameFolder() { setGameFolders(GameFolders{}); }
};

}  // namespace

// The pixels between a label's last glyph and its value's first: the big
// font's glyphs are 11 px wide on a 10 px advance at 640 x 480, the small
// font's 6 px on 6 at 320 x 240.
int gap(const Game& g, const SettingRow& r, const std::string& label) {
  const int advance = g.app.lowres ? 6 : 10, glyph = g.app.lowres ? 6 : 11;
  return r.column * g.app.linestep + advance - (utf8Length(label) * advance + glyph);
}

TEST(LanguageLayout, SettingsLabelsEndBeforeTheirValues) {
  FinnishAfter after;
  InGameFolder folder;
  ASSERT_EQ(switchlanguage(Language::english), "");
  for (const char* mode : {"dm640x480x8", "dm320x240x8"}) {
    FreshGame f;
    Game& g = f.g;
    g.cfg.soundon = false;
    g.display.displayMode = mode;
    startDisplay(g);
    DGCScreen1Initialize(g);
    for (int id = 0; id < asetusrows; ++id) {
      const SettingRow* r = settingonpage(id);
      if (!r || r->column == 0) continue;
      const std::string fi = g.app.setlabel[id], en = shown(fi);
      // As much room as the Finnish label leaves, or 4 px where it leaves more.
      EXPECT_GE(gap(g, *r, en), std::min(4, gap(g, *r, fi)))
          << mode << ": \"" << en << "\" runs into its value";
    }
  }
}

TEST(LanguageLayout, ShopNamesAreNoLongerThanTheFinnishOnes) {
  FinnishAfter after;
  InGameFolder folder;
  FreshGame f;
  fillweapons(f.g);
  int longest = 0;
  for (int i = WeaponTable::shopfirst; i <= WeaponTable::last; ++i) longest = std::max(longest, utf8Length(f.g.weapons[i].name));
  ASSERT_EQ(switchlanguage(Language::english), "");
  for (int i = WeaponTable::shopfirst; i <= WeaponTable::last; ++i)
    EXPECT_LE(utf8Length(tr(f.g.weapons[i].name)), longest) << f.g.weapons[i].name << " as " << tr(f.g.weapons[i].name);
}
