// The level editor's keys and pages: turning the selected house, the level
// properties with their bounds, deleting, the pages of the function keys,
// saving and loading through the file-name page with the race warning, the
// working view's scrolling limits and the picker's, and the drawing of the
// working view.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/keypress.h"
#include "draw/pixels.h"
#include "match/matchkeys.h"
#include "platform/keys.h"
#include "screens/editor/editor.h"
#include "screens/help/help.h"
#include "screens/menu/menudraw.h"
#include "screens/menu/menukeys.h"
#include "screens/pause/pause.h"
#include "screens/results/results.h"
#include "screens/shop/shop.h"
#include "state/game.h"
#include "support/fresh.h"
#include "support/gamedir.h"
#include "world/level.h"

namespace fs = std::filesystem;

namespace {

struct Ed : FreshGame {
  explicit Ed(const char* page = "pää") {
    g.app.screenmode = "editori";
    g.app.menupage = page;
    g.cfg.soundon = false;
    g.cfg.grid = false;
  }
  // One call of the editor's keys with `key` held and the key guard at `anim`.
  void key(int vk, int anim = 1000) {
    plat.keys[vk] = true;
    g.app.anim1 = anim;
    editorkeys(g);
    plat.keys[vk] = false;
  }
  House& house(int i) { return g.lvl.houses[i]; }
  Gate& gate(int i) { return g.lvl.gates[i]; }
};

TEST(EditorKeys, TurnKeysTurnTheSelectedHouseInStepsOfTenAndWrap) {
  struct Case {
    int turn, vk, after;
  };
  for (const Case c : {Case{0, vk::Right, 360}, Case{360, vk::Right, 350}, Case{10, vk::Right, 0},
                       Case{350, vk::Left, 360}, Case{360, vk::Left, 0}, Case{0, vk::Left, 10}}) {
    Ed e;
    e.g.lvl.nhouse = 2;
    e.g.ed.editsel = 1;
    e.house(1).turn = c.turn;
    e.key(c.vk);
    EXPECT_EQ(e.house(1).turn, c.after) << c.turn << " " << c.vk;
    EXPECT_EQ(e.house(0).turn, 0);
    EXPECT_EQ(e.g.app.anim1, 0);
  }
  Ed e;
  e.g.lvl.nhouse = 1;
  e.key(vk::Right, 50);  // the guard is above 50
  EXPECT_EQ(e.house(0).turn, 0);
}

TEST(EditorKeys, LevelPropertiesKeepTheirBounds) {
  struct Case {
    int line, dir, before, after;
  };
  for (const Case c : {Case{0, -1, 800, 700}, Case{0, -1, 740, 640}, Case{0, -1, 640, 640}, Case{0, 1, 640, 740},
                       Case{0, 1, kMaxMapSide - 50, kMaxMapSide}, Case{1, -1, 600, 500}, Case{1, -1, 550, 480},
                       Case{1, -1, 480, 480}, Case{1, 1, 480, 580}, Case{2, -1, 5, 0}, Case{2, -1, -1, 0},
                       Case{2, 1, 495, 500}, Case{2, 1, 49, 59}, Case{3, -1, 0, 0}, Case{3, -1, 3, 2},
                       Case{3, 1, 4, 5}}) {
    Ed e("kysymys");
    LevelState& lv = e.g.lvl;
    int32_t* v[4] = {&lv.mapw, &lv.maph, &lv.lastperson, &lv.katu};
    *v[c.line] = c.before;
    const bool redraw = kysymysstep(e.g, c.line, c.dir);
    EXPECT_EQ(*v[c.line], c.after) << c.line << " " << c.dir << " " << c.before;
    EXPECT_EQ(redraw, c.line < 2);
  }
}

TEST(EditorKeys, PropertyPageWalksItsFourLinesAndRedrawsTheGround) {
  Ed e("kysymys");
  e.g.lvl.mapw = 1000;
  e.g.lvl.maph = 800;
  e.g.lvl.katu = 1;
  e.key(vk::Up);
  EXPECT_EQ(e.g.app.menusel, 3);
  e.key(vk::Down);
  EXPECT_EQ(e.g.app.menusel, 0);
  e.key(vk::Down, 100);  // the guard is above 100
  EXPECT_EQ(e.g.app.menusel, 0);
  e.key(vk::Right);
  EXPECT_EQ(e.g.lvl.mapw, 1100);
  ASSERT_TRUE(e.g.a.s_ground);
  EXPECT_EQ(e.g.a.s_ground->width(), 1100);
  EXPECT_EQ(e.g.a.s_ground->height(), 800);
  e.g.app.menusel = 3;
  e.key(vk::Left);
  EXPECT_EQ(e.g.lvl.katu, 0);
  EXPECT_EQ(e.g.app.anim1, 0);
}

TEST(EditorKeys, TheGroundStepsThroughEveryGroundTheFolderHolds) {
  TempGameDir dir("editor-grounds");
  InDirectory in(dir.dir);
  fs::remove(dir.dir / "kuvat");
  fs::create_directory(dir.dir / "kuvat");
  Ed e("kysymys");
  int32_t& katu = e.g.lvl.katu;
  katu = 4;
  for (int want : {5, 5}) {  // the sixth ground is the last without a further file
    kysymysstep(e.g, 3, 1);
    EXPECT_EQ(katu, want);
  }
  for (const char* f : {"KATU6.bmp", "katu7.bmp", "katu9.bmp"}) std::ofstream(dir.dir / "kuvat" / f) << "x";
  for (int want : {6, 7, 7}) {  // no katu8: the step stops at 7
    kysymysstep(e.g, 3, 1);
    EXPECT_EQ(katu, want);
  }
  katu = 9;
  kysymysstep(e.g, 3, 1);
  EXPECT_EQ(katu, 9);
  kysymysstep(e.g, 3, -1);
  EXPECT_EQ(katu, 8);
}

TEST(EditorKeys, AMissingTextureKeepsTheGroundAndSaysWhy) {
  TempGameDir dir("editor-notexture");
  InDirectory in(dir.dir);
  fs::remove(dir.dir / "kuvat");
  fs::create_directory(dir.dir / "kuvat");
  Ed e("kysymys");
  e.g.lvl.mapw = 1000;
  e.key(vk::Right);
  EXPECT_EQ(e.g.lvl.mapw, 1100);
  EXPECT_FALSE(e.g.a.s_ground);
  EXPECT_NE(e.g.ed.notice.find("katu"), std::string::npos) << e.g.ed.notice;
}

TEST(EditorKeys, DeleteRemovesTheSelectedGateOrHouse) {
  Ed e;
  LevelState& lv = e.g.lvl;
  lv.nhouse = 3;
  for (int i = 0; i <= 3; ++i) e.house(i).look = 10 + i;
  lv.ngate = 2;
  e.gate(1).id = 1;
  e.gate(2).id = 2;
  e.g.ed.editsel = 1;
  e.g.ed.editkind = 2;
  e.key(vk::Delete);
  EXPECT_EQ(lv.ngate, 1);
  EXPECT_EQ(e.gate(1).id, 2);
  EXPECT_EQ(e.g.ed.editsel, 1);
  e.key(vk::Delete);
  EXPECT_EQ(lv.ngate, 0);
  EXPECT_EQ(e.g.ed.editsel, 0);
  e.key(vk::Delete);  // still a gate end selected: nothing
  EXPECT_EQ(lv.ngate, 0);
  EXPECT_EQ(lv.nhouse, 3);
  e.g.ed.editkind = 0;
  e.g.ed.editsel = 1;
  e.key(vk::Delete);
  EXPECT_EQ(lv.nhouse, 2);
  EXPECT_EQ(e.house(0).look, 10);
  EXPECT_EQ(e.house(1).look, 12);
  EXPECT_EQ(e.house(2).look, 13);  // the working entry moved down too
  EXPECT_EQ(e.g.ed.editsel, 1);
  e.key(vk::Delete, 100);  // the guard
  EXPECT_EQ(lv.nhouse, 2);
}

TEST(EditorKeys, DeleteInALevelWithoutHousesDoesNothing) {
  Ed e;
  e.g.lvl.ngate = 1;
  e.g.ed.editsel = 1;
  e.g.ed.editkind = 1;
  e.key(vk::Delete);
  EXPECT_EQ(e.g.lvl.ngate, 1);
  EXPECT_EQ(e.g.app.anim1, 1000);
}

TEST(EditorKeys, FunctionKeysOpenThePagesWithoutResettingTheGuard) {
  struct Case {
    int vk;
    const char* page;
    int savemode;
  };
  for (const Case c : {Case{vk::F3, "tallenna", 0}, Case{vk::F4, "tallenna", 1}, Case{vk::F5, "kysymys", 7}}) {
    Ed e;
    e.g.app.savemode = 7;
    e.key(c.vk, 150);
    EXPECT_EQ(e.g.app.menupage, c.page);
    EXPECT_EQ(e.g.app.savemode, c.savemode);
    EXPECT_EQ(e.g.app.anim1, 150);
  }
}

TEST(EditorKeys, EscapeTogglesTheLeavePageAndF10LeavesTheEditor) {
  Ed e;
  e.key(vk::Escape, 300);  // the guard is above 300
  EXPECT_EQ(e.g.app.menupage, "pää");
  e.key(vk::Escape);
  EXPECT_EQ(e.g.app.menupage, "esc");
  e.key(vk::Escape);
  EXPECT_EQ(e.g.app.menupage, "pää");
  e.g.app.menupage = "tallenna";
  e.key(vk::Escape);
  EXPECT_EQ(e.g.app.menupage, "pää");
  e.key(vk::F10);  // only on the leave page
  EXPECT_EQ(e.g.app.screenmode, "editori");
}

TEST(EditorKeys, AHeldLeftButtonRestartsTheGuard) {
  Ed e;
  e.key(vk::LButton, 101);
  EXPECT_EQ(e.g.app.anim1, 0);
}

TEST(EditorKeys, FilePageWalksTheLevelListIntoTheFileName) {
  Ed e("tallenna");
  LevelState& lv = e.g.lvl;
  lv.lastlevel = 2;
  lv.levelnames[0] = "a";
  lv.levelnames[1] = "b";
  lv.levelnames[2] = "c";
  e.key(vk::Up);
  EXPECT_EQ(e.g.app.menusel, 2);
  EXPECT_EQ(e.g.app.levelfile, "c");
  e.key(vk::Down);
  EXPECT_EQ(e.g.app.menusel, 0);
  EXPECT_EQ(e.g.app.levelfile, "a");
  e.key(vk::Down);
  EXPECT_EQ(e.g.app.levelfile, "b");
  e.g.app.menusel = 3;  // left over from the property page
  e.key(vk::Up);
  EXPECT_EQ(e.g.app.menusel, 2);
  lv.lastlevel = -1;
  e.g.app.levelfile = "oma";
  e.key(vk::Down);
  EXPECT_EQ(e.g.app.levelfile, "oma");
}

// ---- Saving and loading through the page "tallenna" ---------------------

struct FileRig : Ed {
  TempGameDir dir{"editor-files"};
  InDirectory in{dir.dir};
  FileRig() : Ed("tallenna") {
    fs::remove(dir.dir / "kentät");
    fs::create_directory(dir.dir / "kentät");
  }
  void type(const std::string& s) {
    for (unsigned char ch : s) FormKeyPress(g, ch);
  }
};

TEST(EditorFiles, SaveAndLoadThroughTheFilePage) {
  FileRig r;
  LevelState& lv = r.g.lvl;
  lv.mapw = 1200;
  lv.maph = 900;
  lv.nhouse = 1;
  r.house(0) = House{140, 160, 9, true, true, 30, false};
  lv.ngate = 2;
  r.gate(1) = Gate{10, 20, 0, 0, 30, 40, 1};
  r.gate(2) = Gate{50, 60, 0, 0, 70, 80, 2};
  r.g.app.savemode = 1;
  r.g.app.levelfile.clear();
  r.type("rata\r");
  EXPECT_EQ(r.g.app.menupage, "pää");
  EXPECT_TRUE(fs::exists(r.dir.dir / "kentät" / "rata.sce"));
  EXPECT_TRUE(r.g.ed.notice.empty()) << r.g.ed.notice;  // two gates: no warning

  lv.nhouse = 0;
  lv.ngate = 0;
  lv.mapw = 640;
  r.g.app.menupage = "tallenna";
  r.g.app.savemode = 0;
  r.type("\r");
  EXPECT_EQ(r.g.app.menupage, "pää");
  EXPECT_EQ(lv.mapw, 1200);
  ASSERT_EQ(lv.nhouse, 1);
  EXPECT_EQ(r.house(0).look, 9);
  EXPECT_EQ(r.house(0).turn, 30);
  ASSERT_EQ(lv.ngate, 2);
  EXPECT_EQ(r.gate(2).x2, 70);
  ASSERT_TRUE(r.g.a.s_ground);  // the ground drawn for the loaded level
  EXPECT_EQ(r.g.a.s_ground->width(), 1200);
}

TEST(EditorFiles, ALevelWithFewerThanTwoGatesIsSavedWithAWarning) {
  for (const int gates : {0, 1}) {
    FileRig r;
    r.g.lvl.ngate = gates;
    r.g.app.savemode = 1;
    r.g.app.levelfile = "yksi";
    r.type("\r");
    EXPECT_TRUE(fs::exists(r.dir.dir / "kentät" / "yksi.sce")) << gates;
    EXPECT_NE(r.g.ed.notice.find("varoitus"), std::string::npos) << r.g.ed.notice;
    EXPECT_GT(r.g.ed.noticetime, 0);
  }
}

TEST(EditorFiles, AFailedLoadOrSaveKeepsTheLevelAndSaysWhy) {
  FileRig r;
  r.g.lvl.mapw = 777;
  r.g.app.savemode = 0;
  r.g.app.levelfile = "eiole";
  r.type("\r");
  EXPECT_EQ(r.g.app.menupage, "pää");
  EXPECT_EQ(r.g.lvl.mapw, 777);
  EXPECT_NE(r.g.ed.notice.find("eiole"), std::string::npos) << r.g.ed.notice;

  r.g.ed.notice.clear();
  r.g.app.menupage = "tallenna";
  r.g.app.savemode = 1;
  r.g.app.levelfile = "../pois";
  r.type("\r");
  EXPECT_FALSE(fs::exists(r.dir.dir / "pois.sce"));
  EXPECT_FALSE(r.g.ed.notice.empty());
}

// ---- Scrolling ----------------------------------------------------------

TEST(EditorView, EdgesScrollTheViewWithinTheMap) {
  struct Case {
    int mx, my;   // the pointer
    int sx, sy;   // scroll before
    int fps;
    int ex, ey;   // scroll after
  };
  // Map 2000 x 1500, view 640 x 480: scroll x 0 .. 1360, y 0 .. 1020.
  for (const Case c : {Case{639, 200, 100, 100, 100, 112, 100}, Case{0, 200, 100, 100, 100, 88, 100},
                       Case{300, 479, 100, 100, 100, 100, 112}, Case{300, 1, 100, 100, 100, 100, 88},
                       Case{638, 478, 100, 100, 100, 100, 100},   // not at the edge
                       Case{0, 0, 5, 5, 100, 1, 1},               // -7 stepped back by 2 a time
                       Case{0, 0, 5, 5, 4, 35, 35},               // -315 stepped back by 50
                       Case{639, 479, 1355, 1015, 100, 1359, 1019},
                       Case{639, 479, 1355, 1015, 400, 1358, 1018},  // correction step 0
                       Case{639, 479, 1358, 1018, 400, 1360, 1020},  // held at the edge
                       Case{639, 479, 5000, 5000, 100, 1360, 1020}}) {
    Ed e;
    e.g.lvl.mapw = 2000;
    e.g.lvl.maph = 1500;
    e.g.app.fps = c.fps;
    e.g.ed.mousex = c.mx;
    e.g.ed.mousey = c.my;
    e.g.ed.scrollx = c.sx;
    e.g.ed.scrolly = c.sy;
    editorview(e.g);
    EXPECT_EQ(e.g.ed.scrollx, c.ex) << c.mx << "," << c.my << " from " << c.sx << " at " << c.fps;
    EXPECT_EQ(e.g.ed.scrolly, c.ey) << c.mx << "," << c.my << " from " << c.sy << " at " << c.fps;
    EXPECT_EQ(e.g.app.rc, (Rect{c.ex, c.ey, c.ex + 640, c.ey + 480}));
  }
}

TEST(EditorView, ASteppedCorrectionThatOvershootsStillEndsInside) {
  Ed e;
  e.g.lvl.mapw = 660;  // only 20 wider than the view
  e.g.lvl.maph = 480;
  e.g.app.fps = 4;  // correction step 50
  e.g.ed.mousex = 0;
  e.g.ed.scrollx = 10;  // 320 to the left: -310
  editorview(e.g);
  EXPECT_GE(e.g.app.rc.left, 0);
  EXPECT_LE(e.g.app.rc.right, 660);
  e.g.lvl.mapw = 300;  // smaller than the screen: the map's corner
  e.g.lvl.maph = 200;
  e.g.ed.mousex = 639;
  editorview(e.g);
  EXPECT_EQ(e.g.app.rc.left, 0);
  EXPECT_EQ(e.g.app.rc.top, 0);
}

TEST(EditorView, PickerScrollsWithinItsRows) {
  Ed e("talot");
  e.g.picker.talorows = 2;
  e.g.app.fps = 100;
  e.g.ed.mousey = 479;
  for (int i = 0; i < 100; ++i) taloscrollstep(e.g);
  EXPECT_DOUBLE_EQ(e.g.ed.taloscroll, 200);
  e.g.ed.mousey = 0;
  taloscrollstep(e.g);
  EXPECT_DOUBLE_EQ(e.g.ed.taloscroll, 188);
  for (int i = 0; i < 100; ++i) taloscrollstep(e.g);
  EXPECT_DOUBLE_EQ(e.g.ed.taloscroll, 0);
}

TEST(EditorView, RebuildingTheGroundReturnsTheViewToTheMapsCorner) {
  Ed e;
  e.g.ed.scrollx = 300;
  e.g.ed.scrolly = 200;
  e.key(vk::F2);
  EXPECT_EQ(e.g.ed.scrollx, 0);
  EXPECT_EQ(e.g.ed.scrolly, 0);
  EXPECT_EQ(e.g.app.rc, (Rect{0, 0, 640, 480}));
}

}  // namespace

// ---- Drawing the working view --------------------------------------------

namespace {

SurfacePtr painted(int w, int h, uint16_t colour) {
  SurfacePtr s = createSurface(w, h);
  Erase(colour, *s);
  s->setColorKey(kTransparent);
  return s;
}

struct DrawRig : Ed {
  static constexpr uint16_t kBack = 0x0841;  // dark grey
  DrawRig() {
    g.display.back = createSurface(640, 480);
    Erase(kBack, *g.display.back);
    g.a.s_walls = createSurface(2000, 2000);
    Erase(kTransparent, *g.a.s_walls);
    g.a.s_talo[-1] = painted(11, 11, 0x07E0);
    for (int i = 0; i <= 38; ++i) g.a.s_talo[i] = painted(40, 40, 0xF800);
    for (size_t i = 0; i < 6; ++i) g.a.s_nappu[i] = painted(24, 20, static_cast<uint16_t>(i % 2 ? 0x0010 : 0x0001));
    g.lvl.mapw = g.lvl.maph = 2000;
    g.ed.mousex = 320;
    g.ed.mousey = 240;
  }
  uint16_t at(int x, int y) { return g.display.back->pixel(x, y); }
};

}  // namespace

TEST(EditorDraw, OnlyTheSelectedTurnedHouseIsTurnedAndStampedIntoTheWalls) {
  for (const bool ghost : {false, true}) {
    DrawRig r;
    r.g.lvl.nhouse = 2;
    r.house(0) = House{100, 100, 3, false, true, 45, ghost};
    r.house(1) = House{300, 100, 3, false, true, 45, ghost};
    r.g.ed.editsel = 1;
    r.g.ed.editkind = 0;
    draweditor(r.g);
    // House 0 is turned but not selected: its plain square, corners and all.
    EXPECT_EQ(r.at(100, 100), 0xF800);
    EXPECT_EQ(r.at(139, 139), 0xF800);
    EXPECT_EQ(r.g.a.s_walls->pixel(120, 120), kTransparent);
    // House 1 turned by 45 degrees: its corner square is empty.
    EXPECT_EQ(r.at(300, 100), DrawRig::kBack);
    EXPECT_EQ(r.g.a.s_walls->pixel(300, 100), kTransparent);
    bool walls = false;
    for (int y = 100; y < 140; ++y)
      for (int x = 300; x < 340; ++x) walls = walls || r.g.a.s_walls->pixel(x, y) != kTransparent;
    EXPECT_EQ(walls, !ghost);
    EXPECT_FALSE(r.g.a.s_temp);
  }
}

TEST(EditorDraw, FlagBoxesShowTheSelectedHousesFlags) {
  DrawRig r;
  r.g.lvl.nhouse = 1;
  r.house(0) = House{200, 200, 3, true, false, 0, true};
  draweditor(r.g);
  // Centred at (212, 186), (236, 186), (260, 186): nappu 0, 3 and 4 added.
  EXPECT_EQ(r.at(212, 186), DrawRig::kBack + 0x0001);
  EXPECT_EQ(r.at(236, 186), DrawRig::kBack + 0x0010);
  EXPECT_EQ(r.at(260, 186), DrawRig::kBack + 0x0001);
  r.g.ed.editkind = 1;  // a gate end selected: no boxes
  Erase(DrawRig::kBack, *r.g.display.back);
  draweditor(r.g);
  EXPECT_EQ(r.at(212, 186), DrawRig::kBack);
}

TEST(EditorDraw, AGateOffTheScreenKeepsItsMarkersButShowsNoLine) {
  for (const int x1 : {100, -20}) {
    DrawRig r;
    r.g.lvl.ngate = 1;
    r.gate(1) = Gate{x1, 300, 0, 0, 400, 300, 1};
    r.g.ed.editkind = 1;
    r.g.ed.editsel = 5;  // no such gate: no marker glow
    draweditor(r.g);
    EXPECT_EQ(r.at(396, 296), 0x07E0);  // the second end's marker
    EXPECT_EQ(r.at(250, 300) == 0, x1 > 0) << x1;  // the black line
  }
}

TEST(EditorDraw, TheViewFollowsTheScrollAndTheNoticeFades) {
  DrawRig r;
  r.g.lvl.nhouse = 1;
  r.house(0) = House{1000, 800, 3, false, false, 0, false};
  r.g.ed.editsel = 7;
  r.g.ed.scrollx = 900;
  r.g.ed.scrolly = 700;
  r.g.app.fps = 4;
  editornotice(r.g, "testi");
  draweditor(r.g);
  EXPECT_EQ(r.g.app.rc, (Rect{900, 700, 1540, 1180}));
  EXPECT_EQ(r.at(100, 100), 0xF800);
  EXPECT_DOUBLE_EQ(r.g.ed.noticetime, 3.75);
}

// The prompt of F4 came filled with the loaded level's name: typing "testi"
// saved "kaupunkitesti", and Enter at once wrote over the level. It starts
// empty now, and a name that is a level already is replaced only at a
// second Enter.
TEST(EditorFiles, TheSavePromptStartsEmptyAndAsksBeforeReplacing) {
  FileRig r;
  r.g.lvl.ngate = 2;
  r.g.app.levelfile = "kaupunki";  // the level loaded
  r.g.app.menupage = "pää";
  r.key(vk::F4);
  ASSERT_EQ(r.g.app.menupage, "tallenna");
  EXPECT_EQ(r.g.app.levelfile, "");
  r.type("\r");  // no name: nothing saved, the prompt stays
  EXPECT_EQ(r.g.app.menupage, "tallenna");
  r.type("testi\r");
  EXPECT_EQ(r.g.app.menupage, "pää");
  EXPECT_TRUE(fs::exists(r.dir.dir / "kentät" / "testi.sce"));
  EXPECT_FALSE(fs::exists(r.dir.dir / "kentät" / "kaupunkitesti.sce"));
  // The same name again: the first Enter asks and writes nothing.
  r.g.lvl.mapw = 1500;
  r.key(vk::F4);
  r.type("testi\r");
  EXPECT_EQ(r.g.app.menupage, "tallenna");
  EXPECT_TRUE(r.g.ed.replaceasked);
  // Another key goes on with the name and asks again at Enter.
  r.type("2");
  EXPECT_FALSE(r.g.ed.replaceasked);
  r.type("\b\r");
  EXPECT_TRUE(r.g.ed.replaceasked);
  r.type("\r");  // the second Enter replaces it
  EXPECT_EQ(r.g.app.menupage, "pää");
  std::ifstream in(r.dir.dir / "kentät" / "testi.sce");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("1500"), std::string::npos) << "the level replaced";
  EXPECT_FALSE(fs::exists(r.dir.dir / "kentät" / "testi2.sce"));
}
