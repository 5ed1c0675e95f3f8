// The riders' keys: names of keys as the settings file writes them, the
// binding page "näppäimet" (a key waited for, refused when taken, the
// defaults back with F2), the section of zarvo.INI they live in (written
// only when changed, every other line kept), a file naming no key or one
// key twice, and the headless script's pad lines.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "files/ini.h"
#include "files/keybindings.h"
#include "files/keynames.h"
#include "frontends/headless/headless.h"
#include "screens/menu/bindings.h"
#include "screens/menu/menukeys.h"
#include "state/game.h"
#include "support/fresh.h"
#include "support/gamedir.h"
#include "support/tempdir.h"

namespace {

constexpr int kW = 26, kQ = 20, kKeypad5 = 93;

int code(Control c) { return static_cast<int>(c); }

TEST(KeyNames, EveryNamedKeyReadsBackAsItselfAndTheAliasesHaveTheirOwn) {
  // Every key, those whose name SDL gives an earlier key too (158 and 40 are
  // both "Return") among them: they go by number.
  for (int k = 1; k < vk::Physical; ++k) {
    const std::string n = keyname(k);
    ASSERT_FALSE(n.empty()) << k;
    EXPECT_EQ(keybyname(n), k) << n;
  }
  EXPECT_EQ(keyname(158), "Scancode 158");
  struct Case {
    const char* name;
    int code;
  };
  const Case cases[] = {
      {"Enter", vk::Return}, {"ctrl", vk::Control},  {"Return", vk::ReturnKey}, {"Left Ctrl", vk::LeftCtrl},
      {"up", vk::Up},        {"E", vk::E},           {"`", vk::Section},        {"Keypad 5", kKeypad5},
      {"Mouse", vk::LButton}, {"no such key", -1},   {"", -1},                  {"Scancode 999", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(keybyname(c.name), c.code) << c.name;
  EXPECT_EQ(keyname(vk::Return), "Enter");
  EXPECT_EQ(keyname(vk::Control), "Ctrl");
  // Labels in the font's glyphs: lower case, marks spelled out.
  EXPECT_EQ(keylabel(vk::Section), "grave");
  EXPECT_EQ(keylabel(vk::LeftCtrl), "left ctrl");
  EXPECT_EQ(keylabel(0), "-");
  // Every label in the font's glyphs (letters, digits, blank, - . / *).
  for (int k = 1; k < vk::Physical; ++k)
    for (char ch : keylabel(k))
      EXPECT_TRUE((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || std::string(" -./*").find(ch) != std::string::npos)
          << k << " " << keylabel(k);
}

struct Page : FreshGame {
  TempDir dir{"bindings"};
  InDirectory in{dir.dir};
  Page() {
    g.cfg.soundon = false;
    g.app.screenmode = ScreenMode::menu;
    g.app.menupage = MenuPage::asetus;
  }
  // One pass of the menus' keys with every timer ripe and `held` down.
  void keys(std::initializer_list<int> held) {
    plat.keys.fill(false);
    for (int k : held) plat.keys[k] = true;
    g.app.anim1 = g.app.anim2 = 250;
    menukeys(g);
  }
  std::string ini() { return readBytes(dir / "zarvo.INI"); }
};

TEST(BindingPage, F3OpensItEnterWaitsAndTheNextKeyIsBoundAndSaved) {
  Page p;
  Game& g = p.g;
  p.keys({vk::F3});
  ASSERT_EQ(g.app.menupage, MenuPage::näppäimet);
  // Down twice: player 0's throttle.
  p.keys({vk::Down});
  p.keys({vk::Down});
  ASSERT_EQ(g.ctl.bindsel, 2);
  p.keys({vk::Return});
  ASSERT_TRUE(g.ctl.waiting);
  // Enter still held is not the new key; nor is anything while nothing new goes down.
  p.keys({vk::Return});
  EXPECT_TRUE(g.ctl.waiting);
  p.keys({});
  EXPECT_TRUE(g.ctl.waiting);
  p.keys({kW});
  EXPECT_FALSE(g.ctl.waiting);
  EXPECT_EQ(g.ctl.keys[0][code(Control::Throttle)], kW);
  // Saved at once, that line only.
  const std::string ini = p.ini();
  EXPECT_NE(ini.find("[näppäimet]\r\nkaasu0=W\r\n"), std::string::npos) << ini;
  EXPECT_EQ(ini.find("kaasu1"), std::string::npos) << ini;
  // Esc: back to the settings page.
  p.keys({vk::Escape});
  EXPECT_EQ(g.app.menupage, MenuPage::asetus);
}

TEST(BindingPage, AKeyTakenOrKeptByTheGameIsRefusedEscStopsWaitingF2RestoresAll) {
  Page p;
  Game& g = p.g;
  g.app.menupage = MenuPage::näppäimet;
  g.ctl.bindsel = 6 + code(Control::Throttle);  // player 1's throttle (e)
  p.keys({vk::Return});
  ASSERT_TRUE(g.ctl.waiting);
  struct Case {
    int key;
    const char* message;
  };
  const Case refused[] = {
      {vk::Up, "näppäin up on jo käytössä - oikea kaasu"},
      {vk::RightCtrl, "näppäin right ctrl on jo käytössä - oikea ammu"},  // either Ctrl is player 0's fire
      {vk::KeypadEnter, "näppäin keypad enter on jo käytössä - oikea seuraava ase"},
      {vk::P, "näppäin p on pelin oma"},
      {vk::F10, "näppäin f10 on pelin oma"},
  };
  for (const Case& c : refused) {
    p.keys({});
    p.keys({c.key});
    EXPECT_TRUE(g.ctl.waiting) << c.message;
    EXPECT_EQ(g.ctl.bindmessage, c.message);
    EXPECT_EQ(g.ctl.keys[1][code(Control::Throttle)], vk::E);
  }
  // Its own key again is no clash.
  p.keys({});
  p.keys({vk::E});
  EXPECT_FALSE(g.ctl.waiting);
  // Esc ends a wait without binding.
  p.keys({});
  p.keys({vk::Return});
  p.keys({});
  p.keys({vk::Escape});
  EXPECT_FALSE(g.ctl.waiting);
  EXPECT_EQ(g.app.menupage, MenuPage::näppäimet);
  EXPECT_EQ(g.ctl.keys[1][code(Control::Throttle)], vk::E);
  // F2: every key to its default, saved.
  g.ctl.keys[0][code(Control::Fire)] = kQ;
  g.ctl.keys[1][code(Control::Left)] = kW;
  p.keys({vk::F2});
  EXPECT_EQ(g.ctl.keys, defaultkeys);
  EXPECT_EQ(g.ctl.bindmessage, "oletusnäppäimet palautettu");
  // The last line switches the pads' shaking.
  g.ctl.bindsel = bindinglines - 1;
  p.keys({vk::Return});
  EXPECT_FALSE(g.ctl.rumble);
  EXPECT_NE(p.ini().find("tärinä=0"), std::string::npos);
}

TEST(BindingFile, KeysRoundTripWithEveryOtherLineKeptAndDefaultsNotWritten) {
  TempDir dir("bindfile");
  const auto file = dir / "zarvo.INI";
  const std::string before =
      "; my settings\r\n[asetukset]\r\nvarjot=0\r\noma=1\r\n[näppäimet]\r\n; player 1 on the keypad\r\n"
      "ammu1=Keypad 5\r\n[outo]\r\nx=y\r\n";
  writeBytes(file, before);
  HeadlessPlatform plat;
  Game g(plat);
  lueini(g, file);
  EXPECT_EQ(g.ctl.keys[1][code(Control::Fire)], kKeypad5);
  EXPECT_FALSE(g.cfg.varjot);
  g.ctl.keys[0][code(Control::NextWeapon)] = vk::LeftCtrl;
  g.ctl.keys[0][code(Control::Fire)] = kQ;
  g.ctl.keys[1][code(Control::Brake)] = 158;  // SDL calls it "Return", as it calls key 40
  writeini(g, file);
  const std::string after = readBytes(file);
  // The hand-written lines where they were; the changed keys in the section.
  for (const char* line : {"; my settings\r\n[asetukset]\r\n", "oma=1\r\n",
                           "[näppäimet]\r\n; player 1 on the keypad\r\nammu1=Keypad 5\r\n", "[outo]\r\nx=y\r\n",
                           "ase0=Left Ctrl\r\n", "ammu0=Q\r\n"})
    EXPECT_NE(after.find(line), std::string::npos) << line << " in\n" << after;
  for (const char* absent : {"kaasu0", "vasemmalle1", "tärinä"}) EXPECT_EQ(after.find(absent), std::string::npos) << absent;
  EXPECT_LT(after.find("[näppäimet]"), after.find("[outo]"));
  Game back(plat);
  lueini(back, file);
  EXPECT_EQ(back.ctl.keys, g.ctl.keys);
  // A file that never had the section gets none.
  TempDir plain("bindplain");
  Game fresh(plat);
  writeini(fresh, plain / "zarvo.INI");
  EXPECT_EQ(readBytes(plain / "zarvo.INI").find("näppäimet"), std::string::npos);
}

TEST(BindingFile, AnUnknownKeyKeepsTheDefaultAndAKeyTwiceGoesToTheFirstLine) {
  struct Case {
    const char* what;
    const char* section;
    KeyBindings p0, p1;
    const char* told;  // part of the message on stderr
  };
  const KeyBindings d0 = defaultkeys[0], d1 = defaultkeys[1];
  KeyBindings w0 = d0;
  w0[code(Control::Throttle)] = kW;
  KeyBindings gone1 = d1;
  gone1[code(Control::Throttle)] = 0;
  KeyBindings up1 = d1;
  up1[code(Control::Throttle)] = vk::Up;
  KeyBindings none0 = d0;
  none0[code(Control::Throttle)] = 0;
  const Case cases[] = {
      {"no such key", "kaasu0=Hyperspace\r\n", d0, d1, "kaasu0: no key is called 'Hyperspace'; Up used"},
      {"the mouse is no key", "kaasu0=Mouse\r\n", d0, d1, "no key is called 'Mouse'"},
      {"twice: the first line keeps it", "kaasu0=W\r\nkaasu1=W\r\n", w0, d1, "kaasu1: W is kaasu0's already; E used"},
      {"a default taken by a line", "kaasu1=Up\r\n", none0, up1, "kaasu0: its key Up is kaasu1's; no key"},
      {"either Ctrl clashes with Left Ctrl", "vasemmalle1=Left Ctrl\r\n", [&] {
         KeyBindings k = d0;
         k[code(Control::Fire)] = 0;
         return k;
       }(), [&] {
         KeyBindings k = d1;
         k[code(Control::Left)] = vk::LeftCtrl;
         return k;
       }(), "ammu0: its key Ctrl is vasemmalle1's; no key"},
      {"an empty line: no key, no word", "kaasu1=\r\n", d0, gone1, ""},
  };
  for (const Case& c : cases) {
    TempDir dir("bindbad");
    writeBytes(dir / "zarvo.INI", std::string("[näppäimet]\r\n") + c.section);
    FreshGame fresh;
    Game& g = fresh.g;
    testing::internal::CaptureStderr();
    lueini(g, dir / "zarvo.INI");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(g.ctl.keys[0], c.p0) << c.what;
    EXPECT_EQ(g.ctl.keys[1], c.p1) << c.what;
    if (*c.told) {
      EXPECT_NE(err.find(c.told), std::string::npos) << c.what << ": " << err;
      EXPECT_NE(err.find("zarvo.INI"), std::string::npos) << c.what << ": " << err;
      EXPECT_FALSE(g.ctl.bindmessage.empty()) << c.what << ": the binding page says it too";
    } else {
      EXPECT_EQ(err, "") << c.what;
    }
  }
}

TEST(PadScript, PadLinesParseWithSdlsNamesAndBadOnesNameTheLine) {
  const auto ev = parseScript(
      "5 pad 1 add\n6 pad 1 button dpleft down\n7 pad 1 button START up\n8 pad 3 axis triggerleft -32768\n"
      "9 pad 0 remove\n10 pad 0 axis righttrigger 5\n",
      "t.txt");
  ASSERT_EQ(ev.size(), 6u);
  EXPECT_EQ(ev[0].kind, ScriptEvent::Kind::PadAdd);
  EXPECT_EQ(ev[0].pad, 1);
  EXPECT_EQ(ev[1].kind, ScriptEvent::Kind::PadButton);
  EXPECT_EQ(ev[1].control, static_cast<int>(PadButton::DpadLeft));
  EXPECT_TRUE(ev[1].down);
  EXPECT_EQ(ev[2].control, static_cast<int>(PadButton::Start));
  EXPECT_FALSE(ev[2].down);
  EXPECT_EQ(ev[3].kind, ScriptEvent::Kind::PadAxis);
  EXPECT_EQ(ev[3].control, static_cast<int>(PadAxis::TriggerLeft));
  EXPECT_EQ(ev[3].value, -32768);
  EXPECT_EQ(ev[4].kind, ScriptEvent::Kind::PadRemove);
  EXPECT_EQ(ev[5].control, static_cast<int>(PadAxis::TriggerRight));
  const struct {
    const char* line;
    const char* why;
  } bad[] = {
      {"1 pad 4 add", "t.txt:2: pad wants a pad number 0 to 3, not '4'"},
      {"1 pad 0 button z down", "t.txt:2: unknown pad button 'z'"},
      {"1 pad 0 button a pressed", "t.txt:2: pad button wants down or up, not 'pressed'"},
      {"1 pad 0 axis leftx 40000", "t.txt:2: pad axis wants a value -32768 to 32767, not '40000'"},
      {"1 pad 0 axis wheel 5", "t.txt:2: unknown pad axis 'wheel'"},
      {"1 pad 0 shake", "t.txt:2: pad wants add, remove, button or axis, not 'shake'"},
      {"1 pad 0 add now", "t.txt:2: unexpected 'now'"},
  };
  for (const auto& b : bad) {
    try {
      parseScript(std::string("# first\n") + b.line + "\n", "t.txt");
      ADD_FAILURE() << b.line;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), b.why);
    }
  }
  // Keys by their full names too (those without a blank).
  EXPECT_EQ(parseScript("1 key down W\n", "t.txt")[0].key, kW);
}

// The script of tests/scenarios: pad 0, given to player 0 by its first
// press, rides a whole deathmatch to its end: the rocket launcher chosen,
// fired from the pit until player 1 is a wreck at rest, the result screen,
// and A on to the menus.
TEST(PadScenario, PadZeroRidesAWholeDeathmatchToItsEnd) {
  TempGameDir dir("pad-deathmatch");
  InDirectory in(dir.dir);
  HeadlessDriver d(HeadlessOptions{60, 1, "", {}});
  d.start();
  WarOrder o;
  parseWarArg("deathmatch:kortteli", o);
  o.stock.push_back(parseStockArg("0:3=20"));
  ASSERT_TRUE(d.startWar(o));
  // The pits do not see each other: player 1 starts down the street from
  // player 0's pit, facing it.
  Bike& b0 = d.game().bikes[0];
  Bike& b1 = d.game().bikes[1];
  b0.angle = b0.prevangle = 180;
  b0.frame = 18;
  b1.x = b1.prevx = b1.oldx = b0.x - 320;
  b1.y = b1.prevy = b1.oldy = b0.y;
  b1.angle = b1.prevangle = 0;
  b1.frame = 0;
  d.addEvents(parseScript(readBytes(std::filesystem::path(ZARVO_SOURCE_DIR) / "tests/scenarios/pad_deathmatch.txt"),
                          "pad_deathmatch.txt"));
  Game& g = d.game();
  bool ended = false;
  while (d.framesRun() < 1000 && d.step()) {
    if (g.app.screenmode == ScreenMode::loppu && !ended) {
      ended = true;
      EXPECT_EQ(g.war.winner, 0);
      EXPECT_TRUE(g.dead[1]);
      EXPECT_FALSE(g.dead[0]);
      EXPECT_EQ(g.bikes[0].weapon, 3) << "Y chose the rocket launcher";
    }
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(g.ctl.pad[0], 0);
  EXPECT_EQ(g.ctl.pad[1], -1);
  EXPECT_EQ(g.bikes[0].wins, 1);
  EXPECT_EQ(g.app.screenmode, ScreenMode::menu);
  EXPECT_EQ(g.ctl.padmessage, "ohjain 1 - oikea pyörä");
  d.finish();
}

}  // namespace

// A key bound elsewhere on the page and then back to its default is saved
// as the default, and the next start (the file read afresh) has the default
// too, for either player and any control.
TEST(BindingPage, AKeyBoundElsewhereAndBackToItsDefaultStaysTheDefault) {
  Page p;
  Game& g = p.g;
  g.app.menupage = MenuPage::näppäimet;
  struct Case {
    int player;
    Control control;
    int elsewhere;
  };
  const Case cases[] = {
      {0, Control::Throttle, kW},
      {1, Control::Fire, kKeypad5},
      {0, Control::Left, kQ},
      {1, Control::NextWeapon, kW},
  };
  const auto bind = [&](int line, int key) {
    g.ctl.bindsel = line;
    p.keys({});
    p.keys({vk::Return});
    ASSERT_TRUE(g.ctl.waiting);
    p.keys({});
    p.keys({key});
    ASSERT_FALSE(g.ctl.waiting) << g.ctl.bindmessage;
  };
  for (const Case& c : cases) {
    const int line = 6 * c.player + code(c.control);
    SCOPED_TRACE(bindingkey(c.player, code(c.control)));
    const int def = defaultkeys[c.player][code(c.control)];
    bind(line, c.elsewhere);
    ASSERT_EQ(g.ctl.keys[c.player][code(c.control)], c.elsewhere);
    FreshGame moved;
    lueini(moved.g, p.dir / "zarvo.INI");
    EXPECT_EQ(moved.g.ctl.keys[c.player][code(c.control)], c.elsewhere);
    bind(line, def);
    EXPECT_EQ(g.ctl.keys, defaultkeys);
    // The next start: the file read afresh, and written again as it is.
    for (int start = 0; start < 2; ++start) {
      FreshGame next;
      lueini(next.g, p.dir / "zarvo.INI");
      EXPECT_EQ(next.g.ctl.keys, defaultkeys) << "start " << start << ":\n" << p.ini();
      writeini(next.g, p.dir / "zarvo.INI");
    }
  }
}
