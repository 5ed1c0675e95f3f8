// The riders' controls behind one seam: which pad button or axis is which
// control, the sticks' dead zone without chatter, pads given to players by
// their first press, a riding pad pulled out pausing the match, the shared
// controls on the pause and result screens, rebound keys, and rumble.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/mouse.h"
#include "app/padpointer.h"
#include "controls/controls.h"
#include "frontends/headless/headless.h"
#include "match/matchend.h"
#include "match/matchkeys.h"
#include "screens/pause/pause.h"
#include "screens/results/results.h"
#include "screens/shop/shop.h"
#include "screens/shop/shopsetup.h"
#include "screens/war/war.h"
#include "state/game.h"
#include "support/fresh.h"
#include "support/gamedir.h"
#include "support/match_rig.h"

namespace {

struct Bare : FreshGame {
  HeadlessPlatform::Pad& pad(int s) { return plat.pads[s]; }
  void plug(int s) { pad(s) = {true, {}, {}}; }
  void button(int s, PadButton b, bool down) { pad(s).buttons[static_cast<size_t>(b)] = down; }
  void axis(int s, PadAxis a, int v) { pad(s).axes[static_cast<size_t>(a)] = v; }
  // Pad s plugged in and given to the next player by a press of Back.
  void ride(int s) {
    plug(s);
    button(s, PadButton::Back, true);
    padstep(g);
    button(s, PadButton::Back, false);
    padstep(g);
  }
};

constexpr Control kAll[] = {Control::Left,   Control::Right,  Control::Throttle, Control::Brake,
                            Control::Fire,   Control::NextWeapon, Control::Prev, Control::Next,
                            Control::FiveOn, Control::FiveBack, Control::Buy,   Control::Sell};

std::set<Control> heldby(Game& g, int p) {
  std::set<Control> out;
  for (Control c : kAll)
    if (controlheld(g, p, c)) out.insert(c);
  return out;
}

TEST(PadControls, EachButtonAndAxisIsItsControlsAndNoOther) {
  using C = Control;
  struct Case {
    const char* what;
    int button;  // a PadButton, or -1
    int axis;    // a PadAxis, or -1
    int value;
    std::set<Control> held;
  };
  const Case cases[] = {
      {"d-pad left", int(PadButton::DpadLeft), -1, 0, {C::Left, C::FiveBack}},
      {"d-pad right", int(PadButton::DpadRight), -1, 0, {C::Right, C::FiveOn}},
      {"d-pad up", int(PadButton::DpadUp), -1, 0, {C::Prev}},
      {"d-pad down", int(PadButton::DpadDown), -1, 0, {C::Next}},
      {"stick left", -1, int(PadAxis::LeftX), -20000, {C::Left}},
      {"stick right", -1, int(PadAxis::LeftX), 20000, {C::Right}},
      {"stick up: no riding control", -1, int(PadAxis::LeftY), -20000, {}},
      {"A", int(PadButton::A), -1, 0, {C::Throttle, C::Buy}},
      {"right trigger", -1, int(PadAxis::TriggerRight), 30000, {C::Throttle}},
      {"B", int(PadButton::B), -1, 0, {C::Brake, C::Sell}},
      {"left trigger", -1, int(PadAxis::TriggerLeft), 30000, {C::Brake}},
      {"X", int(PadButton::X), -1, 0, {C::Fire}},
      {"right shoulder", int(PadButton::RightShoulder), -1, 0, {C::Fire}},
      {"Y", int(PadButton::Y), -1, 0, {C::NextWeapon}},
      {"left shoulder", int(PadButton::LeftShoulder), -1, 0, {C::NextWeapon}},
      {"Start: shared only", int(PadButton::Start), -1, 0, {}},
      {"right stick: nothing", -1, int(PadAxis::RightX), 30000, {}},
  };
  for (const Case& c : cases) {
    Bare b;
    b.ride(2);  // player 0 on slot 2
    ASSERT_EQ(b.g.ctl.pad[0], 2);
    if (c.button >= 0) b.button(2, static_cast<PadButton>(c.button), true);
    if (c.axis >= 0) b.axis(2, static_cast<PadAxis>(c.axis), c.value);
    padstep(b.g);
    EXPECT_EQ(heldby(b.g, 0), c.held) << c.what;
    EXPECT_TRUE(heldby(b.g, 1).empty()) << c.what << ": player 1 has no pad";
  }
}

TEST(PadControls, SharedControlsComeFromRidingPadsOnly) {
  struct Case {
    PadButton button;
    bool escape, go, abandon;
  };
  const Case cases[] = {
      {PadButton::Start, true, true, false},
      {PadButton::A, false, true, false},
      {PadButton::Back, false, false, true},
      {PadButton::B, false, false, false},
  };
  for (const Case& c : cases) {
    Bare b;
    b.ride(0);
    b.plug(1);  // not riding: its buttons are no one's
    b.button(1, c.button, true);
    padstep(b.g);
    b.g.ctl.pad[1] = -1;  // the press would have given it to player 1
    EXPECT_FALSE(sharedheld(b.g, Shared::Escape));
    EXPECT_FALSE(sharedheld(b.g, Shared::Continue));
    EXPECT_FALSE(sharedheld(b.g, Shared::Abandon));
    b.button(0, c.button, true);
    padstep(b.g);
    EXPECT_EQ(sharedheld(b.g, Shared::Escape), c.escape) << int(c.button);
    EXPECT_EQ(sharedheld(b.g, Shared::Continue), c.go) << int(c.button);
    EXPECT_EQ(sharedheld(b.g, Shared::Abandon), c.abandon) << int(c.button);
  }
}

TEST(PadControls, AStickOnTheDeadZoneBoundaryDoesNotChatter) {
  // Held past 12000, let go only under 8000.
  const struct {
    int value;
    bool right, left;
  } steps[] = {
      {0, false, false},     {11999, false, false}, {12000, false, false}, {12001, true, false},
      {11000, true, false},  {8001, true, false},   {12500, true, false},  {8000, false, false},
      {10000, false, false}, {12001, true, false},  {-12001, false, true}, {-9000, false, true},
      {-7999, false, false}, {32767, true, false},  {-32768, false, true},
  };
  Bare b;
  b.ride(0);
  int i = 0;
  for (const auto& s : steps) {
    b.axis(0, PadAxis::LeftX, s.value);
    padstep(b.g);
    EXPECT_EQ(controlheld(b.g, 0, Control::Right), s.right) << "step " << i << " at " << s.value;
    EXPECT_EQ(controlheld(b.g, 0, Control::Left), s.left) << "step " << i << " at " << s.value;
    ++i;
  }
  // The triggers keep the same band.
  for (const auto& [v, held] : {std::pair{13000, true}, {9000, true}, {7000, false}, {11000, false}}) {
    b.axis(0, PadAxis::TriggerRight, v);
    padstep(b.g);
    EXPECT_EQ(controlheld(b.g, 0, Control::Throttle), held) << v;
  }
}

TEST(PadAssignment, FirstPressesGoToPlayerZeroThenOneAndNoPlayerGetsTwo) {
  Bare b;
  ControlsState& c = b.g.ctl;
  for (int s = 0; s < padslots; ++s) b.plug(s);
  padstep(b.g);
  EXPECT_EQ(c.pad[0], -1) << "plugged in is not pressed";
  EXPECT_EQ(c.padmessage, "");
  // Pad 3 presses first: player 0's.
  b.button(3, PadButton::Y, true);
  padstep(b.g);
  EXPECT_EQ(c.pad[0], 3);
  EXPECT_EQ(c.pad[1], -1);
  EXPECT_EQ(c.padmessage, "ohjain 4 - oikea pyörä");
  // Pressing again does not take the other bike too.
  b.button(3, PadButton::Y, false);
  padstep(b.g);
  b.button(3, PadButton::A, true);
  padstep(b.g);
  EXPECT_EQ(c.pad[1], -1);
  // A stick moved is no press.
  b.axis(1, PadAxis::LeftX, 30000);
  padstep(b.g);
  EXPECT_EQ(c.pad[1], -1);
  // The second pad to press: player 1's; a third has no bike.
  b.button(1, PadButton::B, true);
  b.button(0, PadButton::B, true);
  padstep(b.g);
  EXPECT_EQ(c.pad[0], 3);
  EXPECT_EQ(c.pad[1], 0) << "slots in order within one frame";
  b.button(1, PadButton::B, false);
  padstep(b.g);
  b.button(1, PadButton::B, true);
  padstep(b.g);
  EXPECT_EQ(c.pad[0], 3);
  EXPECT_EQ(c.pad[1], 0);
  EXPECT_EQ(c.padmessage, "ohjain 4 - oikea pyörä   ohjain 1 - vasen pyörä");
  // A pad pulled out in the menus is released, and the next press takes
  // the bike.
  b.g.app.screenmode = "menu";
  b.pad(3) = {};
  EXPECT_FALSE(padstep(b.g));
  EXPECT_EQ(c.pad[0], -1);
  EXPECT_EQ(c.padmessage, "ohjain 1 - vasen pyörä");
  b.button(1, PadButton::B, false);
  padstep(b.g);
  b.button(1, PadButton::B, true);
  padstep(b.g);
  EXPECT_EQ(c.pad[0], 1);
}

TEST(PadRemoval, ARidingPadPulledOutPausesTheMatchAnyOtherDoesNot) {
  struct Case {
    const char* mode;
    bool riding;
    const char* after;
  };
  const Case cases[] = {
      {"peli", true, "paussi"},       {"peli", false, "peli"},       {"viritys", true, "viritys"},
      {"paussi", true, "paussi"},     {"loppu", true, "loppu"},
  };
  for (const Case& c : cases) {
    MatchRig rig;
    HeadlessPlatform::Pad& pad = rig.plat.pads[1];
    pad.present = true;
    pad.buttons[static_cast<size_t>(PadButton::Back)] = true;
    rig.frame();
    pad.buttons[static_cast<size_t>(PadButton::Back)] = false;
    if (!c.riding) rig.g.ctl.pad[0] = -1;
    rig.g.app.screenmode = c.mode;
    rig.frame();
    pad = {};
    rig.g.app.anim1 = 0;
    rig.timersHigh = false;
    rig.frame();
    EXPECT_EQ(rig.g.app.screenmode, c.after) << c.mode << (c.riding ? " riding" : "");
    EXPECT_EQ(rig.g.ctl.pad[0], -1);
  }
}

TEST(PadMatch, StartPausesStartGoesOnAndBackEndsTheWar) {
  MatchRig rig;
  Game& g = rig.g;
  HeadlessPlatform::Pad& pad = rig.plat.pads[0];
  pad.present = true;
  auto press = [&](PadButton b, bool down) { pad.buttons[static_cast<size_t>(b)] = down; };
  press(PadButton::Back, true);
  rig.frame();
  press(PadButton::Back, false);
  ASSERT_EQ(g.ctl.pad[0], 0);
  press(PadButton::Start, true);
  rig.frame();
  EXPECT_EQ(g.app.screenmode, "paussi");
  rig.frame();
  EXPECT_EQ(g.app.screenmode, "peli") << "Start goes on";
  press(PadButton::Start, false);
  press(PadButton::Start, true);
  rig.frame();
  press(PadButton::Start, false);
  ASSERT_EQ(g.app.screenmode, "paussi");
  press(PadButton::Back, true);
  rig.frame();
  EXPECT_EQ(g.app.screenmode, "menu") << "Back ends the war as F10 does";
}

TEST(PadMatch, AHeldIntoTheResultScreenDoesNotSkipItAPressGoesOn) {
  MatchRig rig;
  Game& g = rig.g;
  HeadlessPlatform::Pad& pad = rig.plat.pads[0];
  pad.present = true;
  pad.buttons[static_cast<size_t>(PadButton::A)] = true;  // throttle, and the pad's first press
  rig.frame();
  ASSERT_EQ(g.ctl.pad[0], 0);
  g.app.screenmode = "loppu";
  g.war.warlen = 1;
  g.war.battleno = 1;
  rig.frames(5);
  EXPECT_EQ(g.app.screenmode, "loppu");
  pad.buttons[static_cast<size_t>(PadButton::A)] = false;
  rig.frame();
  pad.buttons[static_cast<size_t>(PadButton::A)] = true;
  rig.frame();
  EXPECT_EQ(g.app.screenmode, "menu");
}

TEST(Keys, TheDefaultsAreTodaysKeysAndReboundKeysRideAndShop) {
  Bare b;
  struct Case {
    int p;
    Control c;
    int key;
  };
  const Case defaults[] = {
      {0, Control::Left, vk::Left},    {0, Control::Right, vk::Right},     {0, Control::Throttle, vk::Up},
      {0, Control::Brake, vk::Down},   {0, Control::Fire, vk::Control},    {0, Control::NextWeapon, vk::Return},
      {0, Control::Prev, vk::Up},      {0, Control::Next, vk::Down},       {0, Control::FiveOn, vk::Right},
      {0, Control::FiveBack, vk::Left}, {0, Control::Buy, vk::Control},    {0, Control::Sell, vk::Return},
      {1, Control::Left, vk::S},       {1, Control::Right, vk::F},         {1, Control::Throttle, vk::E},
      {1, Control::Brake, vk::D},      {1, Control::Fire, vk::Tab},        {1, Control::NextWeapon, vk::Section},
      {1, Control::Prev, vk::E},       {1, Control::Next, vk::D},          {1, Control::FiveOn, vk::F},
      {1, Control::FiveBack, vk::S},   {1, Control::Buy, vk::Tab},         {1, Control::Sell, vk::Section},
  };
  for (const Case& c : defaults) EXPECT_EQ(controlkey(b.g.ctl, c.p, c.c), c.key) << c.p << " " << int(c.c);
  // Player 1's throttle on W: W rides and moves the shop cursor back, E no longer.
  constexpr int W = 26;
  b.g.ctl.keys[1][static_cast<int>(Control::Throttle)] = W;
  b.plat.keys[W] = true;
  EXPECT_TRUE(controlheld(b.g, 1, Control::Throttle));
  EXPECT_TRUE(controlheld(b.g, 1, Control::Prev));
  EXPECT_FALSE(controlheld(b.g, 0, Control::Throttle));
  b.plat.keys[W] = false;
  b.plat.keys[vk::E] = true;
  EXPECT_FALSE(controlheld(b.g, 1, Control::Throttle));
  // A control with no key (0) is never held by the keyboard.
  b.g.ctl.keys[0][static_cast<int>(Control::Fire)] = 0;
  b.plat.keys[0] = true;
  EXPECT_FALSE(controlheld(b.g, 0, Control::Fire));
}

TEST(Rumble, AHitAndADeathShakeTheRidersPadUnlessSwitchedOff) {
  Bare b;
  b.ride(2);
  rumble(b.g, 0, Rumble::Hit);
  rumble(b.g, 1, Rumble::Hit);  // no pad
  rumble(b.g, 0, Rumble::Death);
  ASSERT_EQ(b.plat.rumbles.size(), 2u);
  EXPECT_EQ(b.plat.rumbles[0].slot, 2);
  EXPECT_LT(b.plat.rumbles[0].ms, b.plat.rumbles[1].ms) << "a death shakes longer than a hit";
  b.g.ctl.rumble = false;
  rumble(b.g, 0, Rumble::Death);
  EXPECT_EQ(b.plat.rumbles.size(), 2u);
}

}  // namespace

namespace {

struct Loaded {
  TempGameDir dir;
  InDirectory in;
  HeadlessDriver d;
  Game& g;
  explicit Loaded(const std::string& tag) : dir(tag), in(dir.dir), d(HeadlessOptions{60, 3, "", {}}), g(d.game()) {
    d.start();
    g.cfg.soundon = false;
  }
  HeadlessPlatform::Pad& pad(int s) { return d.platform().pads[s]; }
  void press(int s, PadButton b, bool down) { pad(s).buttons[static_cast<size_t>(b)] = down; }
};

TEST(PadShop, TheDpadMovesThePlayersCursorOnItsTimerAndABuys) {
  Loaded l("pad-shop");
  Game& g = l.g;
  g.app.matchtype = "deathmatch";
  aloita(g);
  g.war.warlen = 1;
  buildviritys(g);
  g.app.screenmode = "viritys";
  // Pad 0 is player 0's, pad 1 player 1's.
  for (int s = 0; s < 2; ++s) {
    l.pad(s).present = true;
    l.press(s, PadButton::Back, true);
    padstep(g);
    l.press(s, PadButton::Back, false);
  }
  padstep(g);
  ASSERT_EQ(g.ctl.pad[1], 1);
  const int32_t cursor0 = g.bikes[0].weapon, cursor1 = g.bikes[1].weapon;
  // Player 1's d-pad down waits for anim2, not anim1.
  l.press(1, PadButton::DpadDown, true);
  padstep(g);
  g.app.anim1 = 250;
  g.app.anim2 = 0;
  shopkeys(g);
  EXPECT_EQ(g.bikes[1].weapon, cursor1);
  g.app.anim2 = 250;
  shopkeys(g);
  EXPECT_EQ(g.bikes[1].weapon, cursor1 == 12 ? 0 : cursor1 + 1);
  EXPECT_EQ(g.bikes[0].weapon, cursor0);
  EXPECT_EQ(g.app.anim2, 0);
  l.press(1, PadButton::DpadDown, false);
  // Player 0: A buys the item under the cursor.
  g.bikes[0].weapon = 2;  // the minigun
  const int32_t stock = g.weapons[2].stock[0], money = g.bikes[0].money;
  l.press(0, PadButton::A, true);
  padstep(g);
  g.app.anim1 = 250;
  shopkeys(g);
  EXPECT_EQ(g.weapons[2].stock[0], stock + 1);
  EXPECT_LT(g.bikes[0].money, money);
}

TEST(PadPointer, TheStickMovesThePointerOnTheMenusAndAClicksOnRelease) {
  Loaded l("pad-pointer");
  Game& g = l.g;
  ASSERT_EQ(g.app.screenmode, "menu");
  g.app.menupage = "asetus";
  g.app.fps = 60;
  l.pad(2).present = true;
  const menuitem& back = g.items.menuitems[-5];
  // The pointer just left of the back button; full tilt right for a
  // tenth of a second is 60 pixels.
  FormMouseMove(g, back.left - 40, (back.top + back.bottom) / 2);
  l.pad(2).axes[static_cast<size_t>(PadAxis::LeftX)] = 32767;
  for (int i = 0; i < 6; ++i) padstep(g), padpointer(g);
  EXPECT_EQ(g.ed.mousex, back.left + 20);
  EXPECT_EQ(g.ed.mousey, (back.top + back.bottom) / 2);
  // Inside the dead zone it stays.
  l.pad(2).axes[static_cast<size_t>(PadAxis::LeftX)] = 7000;
  padstep(g), padpointer(g);
  EXPECT_EQ(g.ed.mousex, back.left + 20);
  // A down is the button down; the click is its release.
  l.press(2, PadButton::A, true);
  padstep(g), padpointer(g);
  EXPECT_EQ(g.app.menupage, "asetus");
  l.press(2, PadButton::A, false);
  padstep(g), padpointer(g);
  EXPECT_EQ(g.app.menupage, "pää");
}

}  // namespace

// A pad's A that went on from the result screen, still held as the shop
// opens, buys nothing there however long it is held; let go and pressed
// again, it buys.
TEST(PadShop, AHeldFromTheResultScreenIntoTheShopBuysNothing) {
  Loaded l("pad-held-into-shop");
  Game& g = l.g;
  HeadlessDriver& d = l.d;
  ASSERT_TRUE(d.startWar(WarOrder{"deathmatch", {"kortteli", "kaupunki"}, {}, true}));
  ASSERT_EQ(g.app.screenmode, "viritys");
  l.pad(0).present = true;
  const auto hold = [&](PadButton b, bool down, int frames) {
    l.press(0, b, down);
    d.runTo(d.framesRun() + frames);
  };
  hold(PadButton::Back, true, 2);  // pad 0 is player 0's
  hold(PadButton::Back, false, 2);
  ASSERT_EQ(g.ctl.pad[0], 0);
  // Esc, once the shop takes keys, starts the match.
  for (int i = 0; i < 120 && g.app.screenmode == "viritys"; ++i) {
    d.platform().keys[vk::Escape] = i % 4 < 2;
    d.step();
  }
  d.platform().keys[vk::Escape] = false;
  ASSERT_EQ(g.app.screenmode, "peli");
  d.runTo(d.framesRun() + 90);
  endmatch(g, 0);  // player 0 wins
  ASSERT_EQ(g.app.screenmode, "loppu");
  d.runTo(d.framesRun() + 60);
  hold(PadButton::A, true, 1);  // goes on
  for (int i = 0; i < 60 && g.app.screenmode != "viritys"; ++i) d.step();
  ASSERT_EQ(g.app.screenmode, "viritys");
  g.bikes[0].money = 100000;
  g.bikes[0].weapon = 2;  // the cursor on the minigun
  std::vector<int32_t> stock;
  for (const Weapon& w : g.weapons.e) stock.push_back(w.stock[0]);
  hold(PadButton::A, true, 120);
  EXPECT_EQ(g.bikes[0].money, 100000);
  for (size_t k = 0; k < stock.size(); ++k) EXPECT_EQ(g.weapons.e[k].stock[0], stock[k]) << "weapon entry " << k;
  hold(PadButton::A, false, 2);
  hold(PadButton::A, true, 2);
  EXPECT_LT(g.bikes[0].money, 100000) << "a new press buys";
  EXPECT_GT(g.weapons[2].stock[0], stock[3]);
}
