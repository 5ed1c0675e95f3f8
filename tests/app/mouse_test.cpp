// The mouse: clicks on the menu items in each page's order, and the level
// editor's presses, drags and releases — placing, selecting and dragging
// houses and gate ends, drawing gates, the flag boxes, the tool window's
// buttons and the house picker.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/mouse.h"
#include "draw/pixels.h"
#include "files/ini.h"
#include "frontends/headless/headless.h"
#include "platform/keys.h"
#include "screens/editor/editor.h"
#include "state/game.h"
#include "support/fresh.h"
#include "support/gamedir.h"

namespace {

SurfacePtr solid(int w, int h) {
  SurfacePtr s = createSurface(w, h);
  Erase(1, *s);
  s->setColorKey(kTransparent);
  return s;
}

// A game on the editor's working view with plain solid pictures: houses of
// 40 x 30, gate markers of 11 x 11, a 70 x 110 tool window at (10, 10).
struct Rig : FreshGame {
  Rig() {
    g.app.screenmode = ScreenMode::editori;
    g.app.menupage = MenuPage::pää;
    g.app.rc = Rect{0, 0, 640, 480};
    g.cfg.grid = false;
    g.cfg.soundon = false;
    g.a.s_pixel = solid(1, 1);
    g.a.s_window = solid(70, 110);
    g.a.s_talo[-1] = solid(11, 11);
    for (int i = 0; i <= 38; ++i) g.a.s_talo[i] = solid(40, 30);
  }
  void move(int x, int y) { FormMouseMove(g, x, y); }
  void press(MouseButton b, int x, int y) {
    FormMouseMove(g, x, y);
    FormMouseDown(g, b, x, y);
  }
  void release(MouseButton b, int x, int y) {
    FormMouseMove(g, x, y);
    FormMouseUp(g, b, x, y);
  }
  void click(MouseButton b, int x, int y) {
    press(b, x, y);
    release(b, x, y);
  }
  House& house(int i) { return g.lvl.houses[i]; }
  Gate& gate(int i) { return g.lvl.gates[i]; }
  void addhouse(int x, int y, int look = 0) {
    House& h = house(g.lvl.nhouse++);
    h = House{};
    h.x = x;
    h.y = y;
    h.look = look;
  }
};

constexpr auto L = MouseButton::Left;
constexpr auto R = MouseButton::Right;

// ---- Menus -------------------------------------------------------------

struct MenuRig : Rig {
  MenuRig() {
    g.app.screenmode = ScreenMode::menu;
    for (int i = -5; i <= 14 + 100; ++i) g.items.menuitems[i] = menuitem{0, 0, 0, 0, i, 0};
  }
  void item(int i, int l, int t, int r, int b) {
    menuitem& m = g.items.menuitems[i];
    m.left = l;
    m.top = t;
    m.right = r;
    m.bottom = b;
  }
};

TEST(MenuClicks, EachPageTestsItsOwnItemsInOrder) {
  struct Case {
    MenuPage page;
    int x, y;
    MenuPage after;  // the page after the click
  };
  // Item -5 covers (0..100) x (0..100), caption -4 (50..150) x (50..150),
  // caption -3 (50..150) x (150..250), set-up button 3 (60..90) x (60..90).
  for (const Case c : {Case{MenuPage::pää, 70, 70, MenuPage::kysely},     // the caption, not the back button
                       Case{MenuPage::pää, 10, 10, MenuPage::pää},        // the back button is not on the main page
                       Case{MenuPage::pää, 70, 170, MenuPage::asetus},    // the next caption
                       Case{MenuPage::asetus, 70, 70, MenuPage::pää},     // back, not the caption under it
                       Case{MenuPage::asetus, 120, 120, MenuPage::asetus},  // captions only on the main page
                       Case{MenuPage::tietoa, 99, 99, MenuPage::pää},     // the last pixel of the back button
                       Case{MenuPage::tietoa, 100, 50, MenuPage::tietoa},  // right edge is outside
                       Case{MenuPage::tietoa, 50, 100, MenuPage::tietoa},  // bottom edge is outside
                       Case{MenuPage::kysely, 70, 70, MenuPage::pää}}) {   // back before the set-up buttons
    MenuRig r;
    r.item(-5, 0, 0, 100, 100);
    r.item(-4, 50, 50, 150, 150);
    r.item(-3, 50, 150, 150, 250);
    r.item(3, 60, 60, 90, 90);
    r.g.app.menupage = c.page;
    const int laps = r.g.cfg.kierroksia;
    r.click(L, c.x, c.y);
    EXPECT_EQ(r.g.app.menupage, c.after) << c.page << " " << c.x << "," << c.y;
    EXPECT_EQ(r.g.cfg.kierroksia, laps) << c.page;
  }
}

TEST(MenuClicks, SetUpPageTakesItsButtonsAndOneButtonPerLevel) {
  MenuRig r;
  r.g.app.menupage = MenuPage::kysely;
  r.g.lvl.lastlevel = 1;
  r.item(3, 200, 0, 250, 40);    // one more lap
  r.item(14, 300, 0, 350, 40);   // level 0
  r.item(15, 300, 40, 350, 80);  // level 1
  r.item(16, 300, 80, 350, 120); // a stale button past the level list
  const int laps = r.g.cfg.kierroksia;
  r.click(L, 210, 10);
  EXPECT_EQ(r.g.cfg.kierroksia, laps + 1);
  r.click(R, 310, 50);
  ASSERT_EQ(r.g.war.warlen, 1);
  EXPECT_EQ(r.g.war.warlevels[1], 1);
  r.click(L, 310, 90);  // not a level of the list: nothing
  EXPECT_EQ(r.g.war.warlen, 1);
  r.click(L, 310, 10);
  ASSERT_EQ(r.g.war.warlen, 2);
  EXPECT_EQ(r.g.war.warlevels[2], 0);
  EXPECT_EQ(r.g.app.menupage, MenuPage::kysely);
}

TEST(MenuClicks, ThePressAloneDoesNothing) {
  MenuRig r;
  r.item(-4, 50, 50, 150, 150);
  r.g.app.menupage = MenuPage::pää;
  r.press(L, 70, 70);
  EXPECT_EQ(r.g.app.menupage, MenuPage::pää);
}

// ---- Houses ------------------------------------------------------------

TEST(EditorMouse, LeftPressPlacesANewHouseWithTheNewLookAndFlags) {
  Rig r;
  r.addhouse(500, 400);
  r.g.ed.newlook = 7;
  r.g.ed.newshadow = true;
  r.g.ed.newghost = true;
  r.house(1).turn = 40;  // the working entry's turn stays
  r.g.app.rc = Rect{300, 200, 940, 680};
  r.click(L, 123, 145);
  ASSERT_EQ(r.g.lvl.nhouse, 2);
  const House& h = r.house(1);
  EXPECT_EQ(h.x, 423);
  EXPECT_EQ(h.y, 345);
  EXPECT_EQ(h.look, 7);
  EXPECT_TRUE(h.shadow);
  EXPECT_FALSE(h.turned);
  EXPECT_TRUE(h.ghost);
  EXPECT_EQ(h.turn, 40);
  EXPECT_EQ(r.g.ed.editsel, 1);
  EXPECT_EQ(r.g.ed.editkind, 0);
}

TEST(EditorMouse, GridSnapsTowardZero) {
  Rig r;
  r.g.cfg.grid = true;
  r.g.app.rc = Rect{100, -10, 740, 470};
  r.click(L, 19, 3);  // map point (119, -7)
  ASSERT_EQ(r.g.lvl.nhouse, 1);
  EXPECT_EQ(r.house(0).x, 100);
  EXPECT_EQ(r.house(0).y, 0);
}

TEST(EditorMouse, AFullHouseTableTakesNoMore) {
  Rig r;
  r.g.lvl.nhouse = kMaxHouse;
  r.click(L, 300, 300);
  EXPECT_EQ(r.g.lvl.nhouse, kMaxHouse);
  EXPECT_FALSE(r.g.ed.notice.empty());
}

TEST(EditorMouse, RightPressSelectsTheTopmostHouseAndDragsItByItsGrabPoint) {
  Rig r;
  r.addhouse(200, 200);
  r.addhouse(220, 210);  // drawn over house 0
  r.g.app.rc = Rect{100, 100, 740, 580};
  r.press(R, 130, 115);  // map (230, 215): inside both
  EXPECT_EQ(r.g.ed.editsel, 1);
  EXPECT_EQ(r.g.ed.editkind, 0);
  EXPECT_EQ(r.g.ed.dragx, 10);
  EXPECT_EQ(r.g.ed.dragy, 5);
  EXPECT_EQ(r.g.lvl.nhouse, 2);  // no house placed
  r.move(300, 250);
  EXPECT_EQ(r.house(1).x, 300 + 100 - 10);
  EXPECT_EQ(r.house(1).y, 250 + 100 - 5);
  r.g.cfg.grid = true;
  r.move(333, 257);
  EXPECT_EQ(r.house(1).x, 420);
  EXPECT_EQ(r.house(1).y, 340);
  r.release(R, 333, 257);
  EXPECT_EQ(r.g.ed.dragx, 0);
  r.move(10, 10);
  EXPECT_EQ(r.house(1).x, 420);  // no drag after the release
  EXPECT_EQ(r.house(0).x, 200);
}

TEST(EditorMouse, APressOnAHousesFirstColumnSelectsWithoutADrag) {
  Rig r;
  r.addhouse(100, 100);
  r.press(R, 100, 115);
  EXPECT_EQ(r.g.ed.editsel, 0);
  EXPECT_EQ(r.g.ed.dragx, 0);
  r.move(300, 300);
  EXPECT_EQ(r.house(0).x, 100);
}

TEST(EditorMouse, SelectionIsPixelExact) {
  Rig r;
  r.addhouse(100, 100, 5);
  r.addhouse(300, 300, 6);
  r.g.a.s_talo[6]->setPixel(10, 10, kTransparent);  // a hole in house 1
  r.g.ed.editsel = 0;
  r.press(R, 310, 310);
  EXPECT_EQ(r.g.ed.editsel, 0);  // nothing there: the selection stays
  r.press(R, 311, 310);
  EXPECT_EQ(r.g.ed.editsel, 1);
}

TEST(EditorMouse, MovingOutsideTheEditorEndsADrag) {
  Rig r;
  r.g.ed.dragx = r.g.ed.dragy = 4;
  r.g.app.screenmode = ScreenMode::menu;
  r.move(50, 60);
  EXPECT_EQ(r.g.ed.mousex, 50);
  EXPECT_EQ(r.g.ed.mousey, 60);
  EXPECT_EQ(r.g.ed.dragx, 0);
  EXPECT_EQ(r.g.ed.dragy, 0);
}

TEST(EditorMouse, FlagBoxesAboveTheSelectedHouseToggleItsFlags) {
  struct Case {
    int x, y;
    bool shadow, turned, ghost;
  };
  // House at (200, 200): boxes x 200..224, 224..248, 248..272, y 176..196.
  for (const Case c : {Case{201, 190, true, false, false}, Case{223, 177, true, false, false},
                       Case{230, 195, false, true, false}, Case{271, 180, false, false, true}}) {
    Rig r;
    r.addhouse(200, 200);
    r.click(L, c.x, c.y);
    EXPECT_EQ(r.g.lvl.nhouse, 1) << c.x << "," << c.y;
    EXPECT_EQ(r.house(0).shadow, c.shadow) << c.x;
    EXPECT_EQ(r.house(0).turned, c.turned) << c.x;
    EXPECT_EQ(r.house(0).ghost, c.ghost) << c.x;
    EXPECT_EQ(r.g.ed.newshadow, c.shadow);
    EXPECT_EQ(r.g.ed.newturned, c.turned);
    EXPECT_EQ(r.g.ed.newghost, c.ghost);
  }
  // On the bounds (strict) a house is placed instead.
  for (const auto& [x, y] : {std::pair{200, 190}, {210, 176}, {210, 196}, {272, 190}, {224, 190}}) {
    Rig r;
    r.addhouse(200, 200);
    r.click(L, x, y);
    EXPECT_EQ(r.g.lvl.nhouse, 2) << x << "," << y;
    EXPECT_FALSE(r.house(0).shadow || r.house(0).turned || r.house(0).ghost) << x << "," << y;
  }
}

// ---- Gates -------------------------------------------------------------

TEST(EditorMouse, GateModeDrawsAGateFromPressToRelease) {
  for (const MouseButton b : {L, R}) {
    Rig r;
    r.g.ed.gatemode = true;
    r.g.app.rc = Rect{50, 60, 690, 540};
    r.press(b, 200, 200);
    EXPECT_EQ(r.g.ed.gatebutton, b == L ? "vasen" : "oikea");
    EXPECT_EQ(r.g.lvl.nhouse, 0);
    r.move(300, 350);
    r.release(b, 320, 360);
    ASSERT_EQ(r.g.lvl.ngate, 1);
    const Gate& gt = r.gate(1);
    EXPECT_EQ(gt.x1, 250);
    EXPECT_EQ(gt.y1, 260);
    EXPECT_EQ(gt.x2, 370);
    EXPECT_EQ(gt.y2, 420);
    EXPECT_EQ(gt.id, 1);
    EXPECT_EQ(r.g.ed.editsel, 1);
    EXPECT_EQ(r.g.ed.editkind, 1);
    EXPECT_TRUE(r.g.ed.gatebutton.empty());
  }
}

TEST(EditorMouse, AGateWithoutMovingHasLengthZero) {
  Rig r;
  r.g.ed.gatemode = true;
  r.click(L, 400, 300);
  ASSERT_EQ(r.g.lvl.ngate, 1);
  EXPECT_EQ(r.gate(1).x1, r.gate(1).x2);
  EXPECT_EQ(r.gate(1).y1, r.gate(1).y2);
}

TEST(EditorMouse, RightPressOnAGateEndSelectsItInsteadOfDrawing) {
  Rig r;
  r.g.ed.gatemode = true;
  r.g.lvl.ngate = 1;
  r.gate(1) = Gate{100, 100, 0, 0, 300, 200, 1};
  r.press(R, 301, 202);  // the marker of end 2 spans (295..305, 195..205); inside it (6, 7)
  EXPECT_EQ(r.g.ed.editsel, 1);
  EXPECT_EQ(r.g.ed.editkind, 2);
  EXPECT_EQ(r.g.ed.dragx, 3);
  EXPECT_EQ(r.g.ed.dragy, 4);
  EXPECT_TRUE(r.g.ed.gatebutton.empty());
  r.move(401, 252);
  EXPECT_EQ(r.gate(1).x2, 398);
  EXPECT_EQ(r.gate(1).y2, 248);
  EXPECT_EQ(r.gate(1).x1, 100);
  r.release(R, 401, 252);
  EXPECT_EQ(r.g.lvl.ngate, 1);  // no new gate
  // The first end is tested before the second, and gates before houses.
  r.addhouse(90, 90);
  r.press(R, 99, 99);
  EXPECT_EQ(r.g.ed.editkind, 1);
  EXPECT_EQ(r.g.ed.dragx, 1);
}

TEST(EditorMouse, AFullGateTableTakesNoMore) {
  Rig r;
  r.g.ed.gatemode = true;
  r.g.lvl.ngate = kMaxGate;
  r.click(L, 400, 300);
  EXPECT_EQ(r.g.lvl.ngate, kMaxGate);
}

// ---- The tool window ---------------------------------------------------

TEST(ToolWindow, ButtonsByThePointersPlaceInTheWindow) {
  TempGameDir dir("toolwindow");
  InDirectory in(dir.dir);
  struct Case {
    int ox, oy;     // inside the window at (10, 10)
    int button;     // 0: none
  };
  for (const Case c : {Case{12, 12, 1}, Case{32, 28, 1}, Case{20, 35, 2}, Case{20, 74, 3}, Case{20, 97, 4},
                       Case{39, 12, 5}, Case{59, 28, 5}, Case{11, 20, 0}, Case{33, 20, 0}, Case{20, 29, 0},
                       Case{20, 11, 0}, Case{38, 20, 0}, Case{60, 20, 0}, Case{45, 50, 0}}) {
    Rig r;
    r.addhouse(300, 300, 1);
    r.addhouse(400, 300, 2);
    r.addhouse(500, 300, 3);
    r.g.ed.editsel = 1;
    r.click(L, 10 + c.ox, 10 + c.oy);
    const int sel = r.g.ed.editsel;
    EXPECT_EQ(r.g.lvl.nhouse, 3) << c.ox << "," << c.oy;  // never a house under the window
    EXPECT_EQ(r.g.app.menupage, c.button == 1 ? MenuPage::talot : MenuPage::pää) << c.ox << "," << c.oy;
    EXPECT_EQ(sel, c.button == 2 ? 2 : c.button == 3 ? 0 : 1) << c.ox << "," << c.oy;
    EXPECT_EQ(r.house(sel).look, 2) << c.ox << "," << c.oy;
    EXPECT_EQ(r.g.cfg.grid, c.button == 4) << c.ox << "," << c.oy;
    EXPECT_EQ(r.g.ed.gatemode, c.button == 5) << c.ox << "," << c.oy;
  }
}

TEST(ToolWindow, OtherPressesGrabWhereThePointerIs) {
  Rig r;
  r.press(R, 10 + 20, 10 + 20);  // right on button 1
  EXPECT_EQ(r.g.app.menupage, MenuPage::pää);
  EXPECT_EQ(r.g.ed.dragx, 20);
  EXPECT_EQ(r.g.ed.dragy, 20);
  Rig s;
  s.press(L, 10 + 45, 10 + 60);  // left, outside the buttons
  EXPECT_EQ(s.g.ed.dragx, 45);
  EXPECT_EQ(s.g.ed.dragy, 60);
  EXPECT_EQ(s.g.lvl.nhouse, 0);
}

TEST(ToolWindow, ATransparentPixelOfTheWindowIsNotTheWindow) {
  Rig r;
  r.g.a.s_window->setPixel(20, 20, kTransparent);
  r.click(L, 30, 30);
  EXPECT_EQ(r.g.app.menupage, MenuPage::pää);
  EXPECT_EQ(r.g.lvl.nhouse, 1);
}

TEST(ToolWindow, TheGridButtonWritesTheSettingsFile) {
  TempGameDir dir("gridbutton");
  InDirectory in(dir.dir);
  Rig r;
  r.g.cfg.grid = true;
  r.click(L, 10 + 20, 10 + 90);
  EXPECT_FALSE(r.g.cfg.grid);
  Rig back;
  lueini(back.g);
  EXPECT_FALSE(back.g.cfg.grid);
}

TEST(ToolWindow, GateModeButtonOneLeavesGateMode) {
  Rig r;
  r.g.ed.gatemode = true;
  r.click(L, 10 + 20, 10 + 20);
  EXPECT_FALSE(r.g.ed.gatemode);
  EXPECT_EQ(r.g.app.menupage, MenuPage::talot);
}

// Houses by their former place after bringing one to the front or sending
// one to the back.
TEST(ToolWindow, FrontAndBackKeepTheOtherHousesInOrder) {
  struct Case {
    int sel;
    int button;  // 2 front, 3 back
    int order[5];
    int selafter;
  };
  for (const Case c : {Case{2, 3, {3, 1, 2, 4, 5}, 0}, Case{2, 2, {1, 2, 4, 5, 3}, 4}, Case{0, 3, {1, 2, 3, 4, 5}, 0},
                       Case{4, 2, {1, 2, 3, 4, 5}, 4}, Case{4, 3, {5, 1, 2, 3, 4}, 0}, Case{0, 2, {2, 3, 4, 5, 1}, 4}}) {
    Rig r;
    for (int i = 1; i <= 5; ++i) r.addhouse(200 + 10 * i, 300, i);
    r.g.ed.editsel = c.sel;
    r.click(L, 10 + 20, c.button == 2 ? 10 + 40 : 10 + 60);
    EXPECT_EQ(r.g.lvl.nhouse, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.house(i).look, c.order[i]) << c.sel << " " << c.button << " " << i;
    EXPECT_EQ(r.g.ed.editsel, c.selafter);
  }
}

TEST(ToolWindow, FrontAndBackWithoutASelectedHouseDoNothing) {
  for (const int button : {2, 3}) {
    Rig r;
    r.addhouse(300, 300, 4);
    r.addhouse(400, 300, 5);
    r.g.ed.editsel = 7;  // a gate's number, past the houses
    r.g.ed.editkind = 1;
    r.click(L, 10 + 20, button == 2 ? 10 + 40 : 10 + 60);
    EXPECT_EQ(r.house(0).look, 4);
    EXPECT_EQ(r.house(1).look, 5);
    EXPECT_EQ(r.g.ed.editsel, 7);
  }
}

// ---- The house picker --------------------------------------------------

TEST(HousePicker, APictureBecomesTheLookOfNewHouses) {
  Rig r;
  r.addhouse(300, 300, 4);
  r.g.app.menupage = MenuPage::talot;
  for (int i = 0; i <= 38; ++i) {
    r.g.picker.talox[i] = 50 * (i % 10);
    r.g.picker.taloy[i] = 100 * (i / 10) + 10;
  }
  r.g.ed.taloscroll = 99.6;  // drawn 100 higher
  r.click(L, 105, 15);  // picture 12 at (100, 110 - 100) on the screen
  EXPECT_EQ(r.g.app.menupage, MenuPage::pää);
  EXPECT_EQ(r.g.ed.newlook, 12);
  EXPECT_EQ(r.house(0).look, 4);
  EXPECT_EQ(r.g.lvl.nhouse, 1);  // the picking press placed nothing
  r.g.app.menupage = MenuPage::talot;
  r.click(L, 45, 15);  // between pictures
  EXPECT_EQ(r.g.app.menupage, MenuPage::talot);
  EXPECT_EQ(r.g.ed.newlook, 12);
}

}  // namespace

namespace {

ScriptEvent mouse(int frame, ScriptEvent::Kind k, int x, int y, bool right = false) {
  ScriptEvent e;
  e.frame = frame;
  e.kind = k;
  e.x = x;
  e.y = y;
  e.right = right;
  return e;
}

ScriptEvent key(int frame, ScriptEvent::Kind k, int vk) {
  ScriptEvent e;
  e.frame = frame;
  e.kind = k;
  e.key = vk;
  return e;
}

ScriptEvent text(int frame, const std::string& s) {
  ScriptEvent e;
  e.frame = frame;
  e.kind = ScriptEvent::Kind::Text;
  for (unsigned char c : s) e.chars.push_back(c);
  return e;
}

}  // namespace

// The whole game: F5 on the main page opens the editor on "default", a
// click places a house, F4 and a typed name save the level as a new file.
TEST(EditorRun, PlaceAHouseAndSaveTheLevelUnderANewName) {
  namespace fs = std::filesystem;
  TempGameDir game("editor-run");
  fs::remove(game.dir / "kentät");
  fs::create_directory(game.dir / "kentät");
  fs::copy_file(fs::path(ZARVO_GAME_DIR) / "kentät" / "default.sce", game.dir / "kentät" / "default.sce");
  InDirectory keep(fs::current_path());
  HeadlessOptions opt;
  opt.gameDir = game.dir.string();
  HeadlessDriver d(opt);
  d.start();
  using K = ScriptEvent::Kind;
  d.addEvents({key(2, K::KeyDown, vk::F5), key(3, K::KeyUp, vk::F5), mouse(6, K::MouseMove, 300, 250),
               mouse(7, K::MouseDown, 300, 250), mouse(8, K::MouseUp, 300, 250), key(40, K::KeyDown, vk::F4),
               key(41, K::KeyUp, vk::F4), text(43, "\b\b\b\b\b\b\b\b\b\b\b\buusi\r")});
  d.runTo(44);
  Game& g = d.game();
  EXPECT_EQ(g.app.screenmode, ScreenMode::editori);
  EXPECT_EQ(g.app.menupage, MenuPage::pää);
  ASSERT_TRUE(fs::exists(game.dir / "kentät" / "uusi.sce")) << g.app.levelfile;
  std::ifstream in(game.dir / "kentät" / "uusi.sce");
  int nhouse = -1;
  in >> nhouse;
  EXPECT_EQ(nhouse, g.lvl.nhouse);
  const House& h = g.lvl.houses[g.lvl.nhouse - 1];
  EXPECT_EQ(h.x, 300);
  EXPECT_EQ(h.y, g.cfg.grid ? 240 : 250);
  EXPECT_NE(g.ed.notice.find("varoitus"), std::string::npos) << g.ed.notice;  // no gates
  d.finish();
}
