// The menus in both display modes, the war set-up's levels and the editor's
// notices, played through the headless driver as a
// player clicks them: what is drawn is what is clicked, and every button lies
// on the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/startup.h"
#include "draw/font.h"
#include "frontends/headless/headless.h"
#include "gfx/utf8.h"
#include "platform/keys.h"
#include "screens/editor/editor.h"
#include "state/game.h"
#include "support/fresh.h"
#include "support/gamedir.h"

namespace {

namespace fs = std::filesystem;

// The game started in its own folder in one display mode.
struct Started {
  TempGameDir dir;
  InDirectory keep{fs::current_path()};  // the driver moves into the game folder
  HeadlessOptions opt;
  std::unique_ptr<HeadlessDriver> d;
  explicit Started(const std::string& mode) : dir("screensize") {
    // A level folder of its own, so a test can add and remove levels.
    fs::remove(dir.dir / "kentät");
    fs::copy(fs::path(ZARVO_GAME_DIR) / "kentät", dir.dir / "kentät", fs::copy_options::recursive);
    std::ofstream(dir.dir / "zarvo.INI") << "[asetukset]\ntarkkuus=" << mode << "\nmusiikit=0\näänet=0\n";
    opt.gameDir = dir.dir.string();
    d = std::make_unique<HeadlessDriver>(opt);
    d->start();
  }
  ~Started() {
    if (d) d->finish();
  }
  Game& g() { return d->game(); }
  // A left click at (x, y) over the next frames, then one frame more.
  void click(int x, int y) {
    using K = ScriptEvent::Kind;
    const int f = d->framesRun() + 1;
    std::vector<ScriptEvent> ev(3);
    ev[0] = {f, K::MouseMove, 0, {}, x, y, false};
    ev[1] = {f + 1, K::MouseDown, 0, {}, x, y, false};
    ev[2] = {f + 2, K::MouseUp, 0, {}, x, y, false};
    d->addEvents(ev);
    d->runTo(f + 3);
  }
};

struct Mode {
  const char* name;
  int w, h;
};
const Mode kModes[] = {{"dm640x480x8", 640, 480}, {"dm320x240x8", 320, 240}};

bool onScreen(const menuitem& m, const Mode& mode) {
  return m.left >= 0 && m.top >= 0 && m.right <= mode.w && m.bottom <= mode.h && m.right > m.left &&
         m.bottom > m.top;
}

}  // namespace

// The captions glow on the 640 x 480 backdrop centred at (320, 160 + 75 k),
// which is shrunk onto a 320 x 240 screen: a click on the middle of each
// caption as it shows opens that caption's page.
TEST(ScreenSize, MainPageCaptionsAreClickedWhereTheyShow) {
  const struct {
    int caption;
    const char* page;
  } cases[] = {{0, "kysely"}, {1, "asetus"}, {2, "tietoa"}};
  for (const Mode& mode : kModes) {
    for (const auto& c : cases) {
      Started s(mode.name);
      ASSERT_EQ(s.g().app.menupage, "pää");
      const int x = 320 * mode.w / 640, y = (160 + 75 * c.caption) * mode.w / 640;
      s.click(x, y);
      EXPECT_EQ(s.g().app.menupage, c.page) << mode.name << " caption " << c.caption;
    }
  }
}

TEST(ScreenSize, TheLastCaptionQuitsInBothModes) {
  for (const Mode& mode : kModes) {
    Started s(mode.name);
    s.click(320 * mode.w / 640, (160 + 75 * 3) * mode.w / 640);
    EXPECT_TRUE(s.d->platform().quitCalled) << mode.name;
    s.d.reset();
  }
}

// Every button of the set-up page, the level buttons and the back button
// included, lies wholly on the screen; buttons do not overlap.
TEST(ScreenSize, SetUpPageButtonsAreAllOnTheScreen) {
  for (const Mode& mode : kModes) {
    Started s(mode.name);
    s.click(320 * mode.w / 640, 160 * mode.w / 640);
    ASSERT_EQ(s.g().app.menupage, "kysely") << mode.name;
    const auto& m = s.g().items.menuitems;
    const int last = 14 + s.g().lvl.lastlevel;
    ASSERT_GE(s.g().lvl.lastlevel, 1);
    EXPECT_TRUE(onScreen(m[-5], mode)) << mode.name << " back button";
    for (int i = 0; i <= last; ++i) EXPECT_TRUE(onScreen(m[i], mode)) << mode.name << " item " << i;
    for (int i = -5; i <= last; ++i) {
      if (i > -5 && i < 0) continue;  // the main page's captions
      for (int j = i + 1; j <= last; ++j) {
        if (j < 0) continue;
        const bool apart = m[i].right <= m[j].left || m[j].right <= m[i].left || m[i].bottom <= m[j].top ||
                           m[j].bottom <= m[i].top;
        EXPECT_TRUE(apart) << mode.name << " items " << i << " and " << j << " overlap";
      }
    }
  }
}

// Clicks on the set-up page by the table: a level joins the war, the plus
// button adds a lap, the back button goes home.
TEST(ScreenSize, SetUpPageClicksHitTheirButtons) {
  for (const Mode& mode : kModes) {
    Started s(mode.name);
    s.click(320 * mode.w / 640, 160 * mode.w / 640);
    ASSERT_EQ(s.g().app.menupage, "kysely") << mode.name;
    const auto& m = s.g().items.menuitems;
    const auto mid = [&](int i) { s.click((m[i].left + m[i].right) / 2, (m[i].top + m[i].bottom) / 2); };
    mid(14 + 1);
    ASSERT_EQ(s.g().war.warlen, 1) << mode.name;
    EXPECT_EQ(s.g().war.warlevels[1], 1) << mode.name;
    const int laps = s.g().cfg.kierroksia;
    mid(3);
    EXPECT_EQ(s.g().cfg.kierroksia, laps + 1) << mode.name;
    mid(-5);
    EXPECT_EQ(s.g().app.menupage, "pää") << mode.name;
  }
}

// Enter on the settings page's display-mode line switches between the two
// modes at once: the settings file names the new mode, the screen has its
// size, the menus are laid out for it and the page stays open on that line.
TEST(ScreenSize, TheSettingsPageSwitchesTheDisplayModeAtOnce) {
  Started s("dm640x480x8");
  using K = ScriptEvent::Kind;
  const Mode* expect[] = {&kModes[1], &kModes[0]};
  s.click(320, 160 + 75);
  ASSERT_EQ(s.g().app.menupage, "asetus");
  for (const Mode* m : expect) {
    s.g().app.menusel = 4;
    const int f = s.d->framesRun() + 30;  // the Enter timer runs out
    s.d->addEvents({{f, K::KeyDown, vk::Return, {}, 0, 0, false}, {f + 1, K::KeyUp, vk::Return, {}, 0, 0, false}});
    s.d->runTo(f + 2);
    Game& g = s.g();
    EXPECT_EQ(g.cfg.tarkkuus, m->name);
    EXPECT_EQ(g.display.back->width(), m->w);
    EXPECT_EQ(g.display.back->height(), m->h);
    EXPECT_EQ(g.app.vieww * 2, m->w);
    EXPECT_EQ(g.app.menupage, "asetus");
    EXPECT_EQ(g.app.menusel, 4);
    EXPECT_EQ(g.items.menuitems[-5].right, m->w);
    std::ifstream in(s.dir.dir / "zarvo.INI");
    const std::string ini((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(ini.find(std::string("tarkkuus=") + m->name), std::string::npos) << ini;
  }
}

namespace {

std::vector<std::string> warnames(Game& g) {
  std::vector<std::string> out;
  for (int i = 1; i <= g.war.warlen; ++i) out.push_back(g.lvl.levelnames[g.war.warlevels[i]]);
  return out;
}

}  // namespace

// Levels chosen on the set-up page, then a new level saved from the editor
// that sorts in before them: the war keeps the levels by name. A chosen
// level whose file goes leaves the war, and the menus say so.
TEST(WarLevels, ALevelSavedDuringTheSetUpKeepsTheChosenLevels) {
  Started s("dm640x480x8");
  Game& g = s.g();
  s.click(320, 160);
  ASSERT_EQ(g.app.menupage, "kysely");
  const auto& m = g.items.menuitems;
  const auto level = [&](const std::string& name) {
    for (int k = 0; k <= g.lvl.lastlevel; ++k)
      if (g.lvl.levelnames[k] == name) return k;
    return -1;
  };
  for (const char* name : {"keskusta", "satama"}) {
    const int k = level(name);
    ASSERT_GE(k, 0) << name;
    s.click((m[14 + k].left + m[14 + k].right) / 2, (m[14 + k].top + m[14 + k].bottom) / 2);
  }
  ASSERT_EQ(warnames(g), (std::vector<std::string>{"keskusta", "satama"}));
  // The editor saves a level whose name sorts first.
  fs::copy_file(s.dir.dir / "kentät" / "keskusta.sce", s.dir.dir / "kentät" / "aaaa.sce");
  s.d->runTo(s.d->framesRun() + 2);
  EXPECT_EQ(g.lvl.levelnames[0], "aaaa");
  EXPECT_EQ(warnames(g), (std::vector<std::string>{"keskusta", "satama"}));
  EXPECT_EQ(g.war.menumessage, "");
  // A chosen level's file is removed.
  fs::remove(s.dir.dir / "kentät" / "keskusta.sce");
  s.d->runTo(s.d->framesRun() + 2);
  EXPECT_EQ(warnames(g), (std::vector<std::string>{"satama"}));
  EXPECT_NE(g.war.menumessage.find("keskusta"), std::string::npos) << g.war.menumessage;
}

// The editor's notices: only characters the font has (no ":" drawn as an
// "a"), in rows that fit the screen in both modes, a long one on more rows.
TEST(EditorNotice, NoticesUseTheFontsGlyphsAndWrapOnTheScreen) {
  for (const Mode& mode : kModes) {
    FreshGame fresh;
    Game& g = fresh.g;
    g.display.displayMode = mode.name;
    setgeometry(g);
    EXPECT_TRUE(fontcan(racewarning(g))) << racewarning(g);
    const struct {
      std::string text;
      size_t rows;
    } cases[] = {
        {"uusi tallennettu - " + racewarning(g), 2u},
        {"kentät/pitkä_nimi.sce: rivi 12: \"talo\" ei kelpaa, odotettiin lukua 0 ... 38 mutta tuli jotain "
         "aivan muuta (VAROITUS)",
         mode.w == 640 ? 2u : 3u},
        {std::string(400, 'x'), 3u},
    };
    for (const auto& c : cases) {
      const std::vector<NoticeLine> rows = noticelines(g, c.text);
      EXPECT_EQ(rows.size(), c.rows) << mode.name << " " << c.text;
      const int advance = mode.w == 640 ? 10 : 6;
      for (const NoticeLine& r : rows) {
        EXPECT_TRUE(fontcan(r.text)) << r.text;
        EXPECT_LE(r.x + advance * (utf8Length(r.text) + 1), mode.w) << mode.name << " " << r.text;
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.y + 14, mode.h);
      }
      // The last row stands where a one-row notice does.
      EXPECT_EQ(rows.back().y, mode.h - 3 * g.app.linestep);
    }
  }
}

// The editor's help under F1 says which mouse button does what, in rows the
// font can draw that fit the screen in both modes.
TEST(EditorNotice, TheEditorHelpNamesTheMouseButtonsAndFits) {
  for (const Mode& mode : kModes) {
    FreshGame fresh;
    Game& g = fresh.g;
    g.display.displayMode = mode.name;
    setgeometry(g);
    // The tool window where it starts, at the top left: the help goes to
    // the bottom, above the notices; moved down, the help goes to the top.
    g.a.s_window = createSurface(164, 108);  // the size of kuvat/window.bmp
    for (const int winy : {10, mode.h - 118}) {
      g.ed.winy = winy;
      std::string all;
      for (const NoticeLine& r : editorhelp(g)) {
        all += r.text + " ";
        EXPECT_TRUE(fontcan(r.text)) << r.text;
        EXPECT_LE(r.x + 6 * (utf8Length(r.text) + 1), mode.w) << mode.name << " " << r.text;
        const bool clear = r.y + 10 <= winy || r.y >= winy + 108;
        EXPECT_TRUE(clear) << mode.name << " row at " << r.y << " over the tool window at " << winy;
        if (winy == 10) EXPECT_LE(r.y + 10, mode.h - 3 * g.app.linestep) << mode.name << " on the notices";
        else EXPECT_LE(r.y + 10, mode.h / 3) << mode.name;  // the top of the view only
      }
      for (const char* want : {"vasen nappi - aseta", "oikea nappi - valitse ja raahaa", "del", "f4 - tallenna"})
        EXPECT_NE(all.find(want), std::string::npos) << mode.name << " " << want;
    }
  }
}

// A notice of one, two or exactly three full rows shows its whole text, each
// row as long as the screen allows; a fourth row is cut, the third ending
// in "...".
TEST(EditorNotice, ANoticeOfUpToThreeFullRowsShowsItsWholeText) {
  for (const Mode& mode : kModes) {
    FreshGame fresh;
    Game& g = fresh.g;
    g.display.displayMode = mode.name;
    setgeometry(g);
    const int advance = mode.w == 640 ? 10 : 6;
    const size_t most = static_cast<size_t>((mode.w - 10) / advance - 1);  // a row's characters
    const std::vector<std::string> words = {std::string(most, 'a'), std::string(most, 'b'),
                                            std::string(most - 1, 'c') + "d", std::string(most, 'e')};
    for (size_t n = 1; n <= words.size(); ++n) {
      SCOPED_TRACE(std::string(mode.name) + ", words " + std::to_string(n));
      std::string text;
      for (size_t i = 0; i < n; ++i) text += (i ? " " : "") + words[i];
      const std::vector<NoticeLine> rows = noticelines(g, text);
      ASSERT_EQ(rows.size(), std::min<size_t>(n, 3));
      for (size_t i = 0; i + 1 < rows.size(); ++i) EXPECT_EQ(rows[i].text, words[i]);
      if (n <= 3) {
        EXPECT_EQ(rows.back().text, words[n - 1]);
      } else {
        EXPECT_EQ(rows.back().text, words[2].substr(0, most - 3) + "...");
      }
    }
  }
}
