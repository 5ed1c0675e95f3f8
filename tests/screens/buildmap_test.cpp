// Building a match map, checked pixel by pixel on a small level of our own
// in a private game folder: the street texture, the shadows, houses in both
// layers (ghosts only on the ground, turned ones inside their square), the
// pit markers of each match type with the gang emblems, the race track, the
// cones, litter and pedestrians, and a war that ends because its next level
// or a picture cannot be loaded.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "draw/pixels.h"
#include "files/bmpload.h"
#include "frontends/headless/headless.h"
#include "screens/war/buildmap.h"
#include "state/game.h"
#include "support/fresh.h"
#include "support/gamedir.h"

namespace fs = std::filesystem;

namespace {

struct Rgb {
  uint8_t r, g, b;
};

// A 24-bit bottom-up bitmap file.
void writeBmp(const fs::path& file, int w, int h, const std::function<Rgb(int, int)>& at) {
  const int row = (w * 3 + 3) & ~3;
  const uint32_t size = 54 + static_cast<uint32_t>(row) * h;
  std::vector<uint8_t> b(size, 0);
  const auto put32 = [&](size_t o, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[o + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(w));
  put32(22, static_cast<uint32_t>(h));
  b[26] = 1;
  b[28] = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgb c = at(x, y);
      uint8_t* p = &b[54 + static_cast<size_t>(h - 1 - y) * row + static_cast<size_t>(x) * 3];
      p[0] = c.b;
      p[1] = c.g;
      p[2] = c.r;
    }
  fs::remove(file);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), size);
}

// A game folder of links to the generated pictures and sounds, where single
// pictures can be replaced, with a level folder of its own.
struct FixtureGame {
  fs::path dir;
  explicit FixtureGame(const std::string& tag) {
    dir = fs::temp_directory_path() / ("zarvo-map-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path game = ZARVO_GAME_DIR;
    linkTree(game / "kuvat", dir / "kuvat");
    if (fs::exists(game / "äänet")) fs::create_directory_symlink(game / "äänet", dir / "äänet");
    if (fs::exists(game / "data.dat")) fs::copy_file(game / "data.dat", dir / "data.dat");
    fs::create_directories(dir / "kentät");
  }
  ~FixtureGame() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  static void linkTree(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from)) {
      if (e.is_directory())
        linkTree(e.path(), to / e.path().filename());
      else
        fs::create_symlink(e.path(), to / e.path().filename());
    }
  }
  void level(const std::string& name, const std::string& text) {
    std::ofstream(dir / "kentät" / (name + ".sce"), std::ios::binary) << text;
  }
};

struct H {
  int x, y, look;
  bool shadow = false, turned = false, ghost = false;
  int turn = 0;
};
struct G {
  int x1, y1, x2, y2;
};

std::string levelText(int w, int h, int lastperson, int katu, const std::vector<G>& gates,
                      const std::vector<H>& houses) {
  std::ostringstream o;
  const auto line = [&](const auto& v) { o << v << "\r\n"; };
  const auto truth = [&](bool v) { line(v ? "TRUE" : "FALSE"); };
  line(houses.size());
  line(w);
  line(h);
  line(lastperson);
  line(katu);
  line(gates.size());
  for (int i = 0; i < 5; ++i) line(0);  // gate 0
  int id = 1;
  for (const G& gt : gates) {
    line(gt.x1);
    line(gt.x2);
    line(gt.y1);
    line(gt.y2);
    line(id++);
  }
  std::vector<H> all = houses;
  all.push_back(H{0, 0, 5});  // the editor's working entry
  for (const H& hs : all) {
    line(hs.x);
    line(hs.y);
    line(hs.look);
    truth(hs.shadow);
    truth(hs.turned);
    truth(hs.ghost);
    line(hs.turn);
  }
  return o.str();
}

constexpr Rgb kStreet{160, 160, 160};
constexpr Rgb kRoof{40, 200, 40};
constexpr Rgb kRoof2{200, 200, 40};
constexpr uint16_t c565(Rgb c) { return rgb565(c.r, c.g, c.b); }
constexpr uint16_t kStreet565 = c565(kStreet);
// The street with the shadow colour 8484 (4, 9, 4) taken off each field.
constexpr uint16_t kShaded = static_cast<uint16_t>(((20 - 4) << 11) | ((40 - 9) << 5) | (20 - 4));
constexpr uint16_t kTrackBits = 0x9800;  // colour 153 (153, 0, 0) in 5-6-5

// The fixture: a 400 x 300 map in a plain street colour.
//   house 0: a solid 40 x 30 house at (100, 100) casting a shadow;
//   house 1: the same as a ghost at (250, 100);
//   houses 2, 3: player 0's and player 1's pit markers (looks 1, 2);
//   house 4: the race pit marker (look 0);
//   house 5: a solid 20 x 20 house at (330, 20) turned by 30 degrees.
//   gates: the start line from (90, 270) to (310, 270), then (90, 60)-(310, 60).
const std::vector<H> kHouses = {
    {100, 100, 37, true}, {250, 100, 37, false, false, true}, {10, 200, 1, false, false, true},
    {320, 200, 2, false, false, true}, {170, 180, 0, false, false, true},
    {330, 20, 38, false, true, false, 30}};
const std::vector<G> kGates = {{90, 270, 310, 270}, {90, 60, 310, 60}};

struct Built {
  FixtureGame folder;
  HeadlessDriver d;
  Game& g;
  InDirectory in;
  explicit Built(const std::string& tag) : folder(tag), d(HeadlessOptions{}), g(d.game()), in(folder.dir) {
    writeBmp(folder.dir / "kuvat" / "katu7.bmp", 32, 32, [](int, int) { return kStreet; });
    writeBmp(folder.dir / "kuvat" / "talot" / "talo37.bmp", 40, 30, [](int, int) { return kRoof; });
    writeBmp(folder.dir / "kuvat" / "talot" / "talo38.bmp", 20, 20, [](int, int) { return kRoof2; });
    folder.level("pieni", levelText(400, 300, 9, 7, kGates, kHouses));
  }
  // Starts the game and a war of the given type on the levels.
  bool war(MatchType type, std::vector<std::string> levels = {"pieni"}) {
    d.start();
    return d.startWar(WarOrder{type, std::move(levels), {}});
  }
  uint16_t ground(int x, int y) const { return g.a.s_ground->pixel(x, y); }
  uint16_t wall(int x, int y) const { return g.a.s_walls->pixel(x, y); }
};

bool inRect(int x, int y, int l, int t, int w, int h) { return x >= l && x < l + w && y >= t && y < t + h; }

}  // namespace

TEST(Buildmap, BothLayersTakeTheLevelsSizeAndTheHousesGoIntoThem) {
  Built b("dm");
  ASSERT_TRUE(b.war(MatchType::deathmatch));
  Game& g = b.g;
  EXPECT_EQ(g.app.screenmode, ScreenMode::peli);
  EXPECT_EQ(g.war.battleno, 1);
  ASSERT_EQ(g.a.s_ground->width(), 400);
  ASSERT_EQ(g.a.s_ground->height(), 300);
  ASSERT_EQ(g.a.s_walls->width(), 400);
  ASSERT_EQ(g.a.s_walls->height(), 300);
  EXPECT_EQ(g.a.s_walls->colorKey(), kTransparent);
  int solid = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      const uint16_t w = b.wall(x, y);
      if (inRect(x, y, 100, 100, 40, 30)) {
        // The solid house: in the walls and on the ground.
        ASSERT_EQ(w, c565(kRoof)) << x << "," << y;
        ASSERT_EQ(b.ground(x, y), c565(kRoof)) << x << "," << y;
      } else if (inRect(x, y, 250, 100, 40, 30)) {
        // The ghost: on the ground only.
        ASSERT_EQ(w, kTransparent) << x << "," << y;
        ASSERT_EQ(b.ground(x, y), c565(kRoof)) << x << "," << y;
      } else if (inRect(x, y, 330, 20, 20, 20)) {
        // The turned house, drawn turned and halved inside its square.
        if (w != kTransparent) {
          ++solid;
          ASSERT_EQ(w, c565(kRoof2));
          ASSERT_EQ(b.ground(x, y), c565(kRoof2));
        }
      } else {
        // Pits are ghosts: nothing else stands in the walls.
        ASSERT_EQ(w, kTransparent) << x << "," << y;
      }
    }
  // A 20 x 20 picture turned and halved covers about 10 x 10.
  EXPECT_GT(solid, 70);
  EXPECT_LT(solid, 130);
}

TEST(Buildmap, AHouseCastsATwentyPixelShadowToTheUpperLeft) {
  Built b("shadow");
  ASSERT_TRUE(b.war(MatchType::deathmatch));
  // The union of 40 x 30 rectangles at (80, 80), (82, 82) ... (100, 100),
  // darkened once; the house itself is drawn over its own part.
  for (int y = 60; y < 150; ++y)
    for (int x = 60; x < 160; ++x) {
      if (inRect(x, y, 100, 100, 40, 30)) continue;
      bool covered = false;
      for (int k = 0; k <= 20; k += 2) covered |= inRect(x, y, 80 + k, 80 + k, 40, 30);
      ASSERT_EQ(b.ground(x, y), covered ? kShaded : kStreet565) << x << "," << y;
    }
  // The house without a shadow flag casts none.
  EXPECT_EQ(b.ground(240, 90), kStreet565);
}

TEST(Buildmap, WithShadowsOffNoHouseCastsOne) {
  Built b("noshadow");
  b.d.start();
  b.g.cfg.varjot = false;
  ASSERT_TRUE(b.d.startWar(WarOrder{MatchType::deathmatch, {"pieni"}, {}}));
  for (int y = 80; y < 100; ++y)
    for (int x = 80; x < 100; ++x) ASSERT_EQ(b.ground(x, y), kStreet565) << x << "," << y;
}

TEST(Buildmap, OutsideRacesThePitsShowTheGangEmblemsAndTheRacePitIsLeftOff) {
  Built b("emblems");
  ASSERT_TRUE(b.war(MatchType::teurastus));
  Game& g = b.g;
  const Picture jengit = loadPicture("kuvat\\jengit.bmp");
  const struct {
    int x, y, player;
  } pits[] = {{10, 200, 0}, {320, 200, 1}};
  for (const auto& p : pits) {
    const int k = g.gangs[g.bikes[static_cast<size_t>(p.player)].gang].kuva;
    // 100 x 100 stretched into 40 x 40: column i shows source column 2.5 i.
    for (int j = 0; j < 40; ++j)
      for (int i = 0; i < 40; ++i)
        ASSERT_EQ(b.ground(p.x + 15 + i, p.y + 15 + j), jengit.at(k * 100 + 50 + i * 5 / 2, j * 5 / 2))
            << p.player << " " << i << "," << j;
    // Round the emblem the pit picture shows, the street where it is clear.
    const Surface& pit = *g.a.s_talo[p.player + 1];
    for (int j = 0; j < pit.height(); ++j)
      for (int i = 0; i < pit.width(); ++i) {
        if (inRect(i, j, 15, 15, 40, 40)) continue;
        const uint16_t want = pit.pixel(i, j) == kTransparent ? kStreet565 : pit.pixel(i, j);
        ASSERT_EQ(b.ground(p.x + i, p.y + j), want) << p.player << " " << i << "," << j;
      }
  }
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x)
      if (inRect(x, y, 170, 180, 70, 70)) { ASSERT_EQ(b.ground(x, y), kStreet565) << x << "," << y; }
  // No race track outside races.
  EXPECT_EQ(b.ground(90, 240), kStreet565);
  EXPECT_EQ(g.t.nesine, 51);
  EXPECT_EQ(g.bikes[0].x, 17);
  EXPECT_EQ(g.bikes[1].x, 327);
}

TEST(Buildmap, InARaceTheTrackTheConesAndTheStartLineAreLaid) {
  Built b("race");
  ASSERT_TRUE(b.war(MatchType::kilpa));
  Game& g = b.g;
  // The players' pit markers are left off, the race pit is drawn.
  for (int y = 200; y < 270; ++y)
    for (int x = 10; x < 80; ++x) ASSERT_EQ(b.ground(x, y), kStreet565) << x << "," << y;
  const Surface& racepit = *g.a.s_talo[0];
  int shown = 0;
  for (int y = 0; y < racepit.height(); ++y)
    for (int x = 0; x < racepit.width(); ++x)
      if (racepit.pixel(x, y) != kTransparent) {
        ASSERT_EQ(b.ground(170 + x, 180 + y), racepit.pixel(x, y));
        ++shown;
      }
  EXPECT_GT(shown, 1000);
  // The track edges run from (90, 270) up to (90, 60) and from (310, 270) to
  // (310, 60), dashed 18 on and 6 off from the start, ORed into the street.
  for (int x : {90, 310})
    for (int i = 24; i < 60; ++i) {
      const int y = 270 - i;
      const bool on = i % 24 < 18;
      ASSERT_EQ(b.ground(x, y), on ? (kStreet565 | kTrackBits) : kStreet565) << x << "," << y;
    }
  // The start line: a strip of the checker pattern laid along the line,
  // 6 pixels wide (a 12-pixel strip turned at half size).
  int strip = 0;
  for (int x = 100; x < 300; ++x) {
    int rows = 0;
    for (int y = 262; y < 282; ++y) rows += b.ground(x, y) != kStreet565;
    EXPECT_LE(rows, 7) << x;
    strip += rows >= 5;
  }
  EXPECT_GT(strip, 190);
  EXPECT_EQ(b.ground(200, 250), kStreet565);
  // Two cones per gate, second end point first, then the 51 pieces of litter.
  ASSERT_EQ(g.t.nesine, 4 + 51);
  const double cones[][2] = {{305, 265}, {85, 265}, {305, 55}, {85, 55}};
  for (int i = 0; i < 4; ++i) {
    const Esine& e = g.t.esineet[i];
    EXPECT_EQ(e.x, cones[i][0]) << i;
    EXPECT_EQ(e.y, cones[i][1]) << i;
    EXPECT_EQ(e.kind, 1);
    EXPECT_EQ(e.look, 1);
  }
  for (int i = 4; i < g.t.nesine; ++i) EXPECT_EQ(g.t.esineet[i].kind, 0);
  // Both checkpoint surfaces hold gate 1: |dx| + 6 by |dy| + 6.
  for (const Bike& bk : g.bikes) {
    ASSERT_TRUE(bk.marksurf);
    EXPECT_EQ(bk.marksurf->width(), 226);
    EXPECT_EQ(bk.marksurf->height(), 7);
  }
  EXPECT_EQ(g.lvl.gates[1].left, 90);
  EXPECT_EQ(g.lvl.gates[1].top, 270);
  EXPECT_EQ(g.bikes[0].x, 185);
  EXPECT_EQ(g.bikes[0].y, 266);
}

// With two gates the closing line from the last gate to the first lies on
// the edge between them; on a track of four gates every edge is a line of
// its own, the one from gate 3 to gate 4 as well as the closing one.
//   first end points:  (60, 250) (60, 50) (340, 50) (340, 250)
//   second end points: (100, 210) (100, 90) (300, 90) (300, 210)
TEST(Buildmap, TheTrackEdgesJoinEveryGateToTheNextAndTheLastToTheFirst) {
  Built b("track4");
  b.folder.level("ruutu", levelText(400, 300, -1, 7,
                                    {{60, 250, 100, 210}, {60, 50, 100, 90}, {340, 50, 300, 90},
                                     {340, 250, 300, 210}},
                                    {}));
  ASSERT_TRUE(b.war(MatchType::kilpa, {"ruutu"}));
  const struct {
    const char* edge;
    int x0, y0, x1, y1;  // the part well clear of the gates and the start line
  } edges[] = {
      {"first ends, gate 1 to 2", 60, 195, 60, 90},    {"second ends, gate 1 to 2", 100, 180, 100, 120},
      {"first ends, gate 2 to 3", 100, 50, 300, 50},   {"second ends, gate 2 to 3", 130, 90, 270, 90},
      {"first ends, gate 3 to 4", 340, 90, 340, 210},  {"second ends, gate 3 to 4", 300, 120, 300, 180},
      {"first ends, gate 4 to 1", 300, 250, 115, 250}, {"second ends, gate 4 to 1", 270, 210, 130, 210},
  };
  for (const auto& e : edges) {
    int on = 0, n = 0;
    for (int x = std::min(e.x0, e.x1); x <= std::max(e.x0, e.x1); ++x)
      for (int y = std::min(e.y0, e.y1); y <= std::max(e.y0, e.y1); ++y) {
        on += (b.ground(x, y) & kTrackBits) == kTrackBits;
        ++n;
      }
    // Dashed 18 on and 6 off: about three quarters of the line.
    EXPECT_GT(on, n / 2) << e.edge;
  }
}

TEST(Buildmap, PedestriansStandClearOfTheWallsAndTheStartTimeIsTaken) {
  Built b("persons");
  ASSERT_TRUE(b.war(MatchType::deathmatch));
  Game& g = b.g;
  EXPECT_EQ(g.war.starttick, b.d.platform().now);
  ASSERT_EQ(g.t.nhenki, 9);
  for (int i = 0; i <= g.t.nhenki; ++i) {
    const Henki& h = g.t.persons[i];
    EXPECT_TRUE(h.civilian);
    EXPECT_EQ(h.side, Side::tavan);
    EXPECT_EQ(h.gun, -1);
    EXPECT_GE(h.look, 0);
    EXPECT_LT(h.look, 6);
    const Surface& pic = *g.a.s_person[h.look][0];
    for (int y = 0; y < pic.height(); ++y)
      for (int x = 0; x < pic.width(); ++x) {
        const int mx = static_cast<int>(h.x) + x, my = static_cast<int>(h.y) + y;
        if (mx < 0 || my < 0 || mx >= 400 || my >= 300) continue;
        EXPECT_FALSE(pic.pixel(x, y) != kTransparent && b.wall(mx, my) != kTransparent) << i;
      }
  }
}

TEST(Buildmap, PedestriansThatFindNoFreeSpotAreLeftOut) {
  FreshGame fresh;
  Game& g = fresh.g;
  for (RotSet& set : g.a.s_person)
    for (SurfacePtr& f : set) {
      f = createSurface(15, 15);
      Erase(1, *f);
    }
  g.lvl.mapw = 50;
  g.lvl.maph = 40;
  g.lvl.lastperson = 20;
  g.a.s_walls = createSurface(50, 40);
  Erase(5150, *g.a.s_walls);  // wall everywhere
  EXPECT_EQ(placepersons(g), 0);
  EXPECT_EQ(g.t.nhenki, -1);
  // With no walls they all find a place.
  Erase(kTransparent, *g.a.s_walls);
  EXPECT_EQ(placepersons(g), 21);
  EXPECT_EQ(g.t.nhenki, 20);
}

// The war's second level is broken, missing, or needs what cannot be had:
// the war ends on the main menu with the reason, the level and the layers
// of the first match as they were.
TEST(Buildmap, ANextLevelThatCannotBeLoadedEndsTheWarWithNothingHalfBuilt) {
  struct Case {
    MatchType type;
    std::string level, text, says;
  };
  const Case cases[] = {
      {MatchType::deathmatch, "rikki", "12\r\n400\r\nkolme\r\n", "rikki.sce rivi 3"},
      {MatchType::deathmatch, "katuton", levelText(300, 300, 0, 99, {}, {}), "katu99"},
      {MatchType::kilpa, "portiton", levelText(300, 300, 0, 7, {}, {}), "portteja"},
      {MatchType::kilpa, "kaukana", levelText(300, 300, 0, 7, {{0, 0, 5000, 0}}, {}), "portti 1"},
  };
  for (const Case& c : cases) {
    Built b("fail-" + c.level);
    b.folder.level(c.level, c.text);
    ASSERT_TRUE(b.war(c.type, {"pieni", c.level})) << c.level;
    Game& g = b.g;
    const Surface* walls = g.a.s_walls.get();
    const std::vector<uint16_t> wallpx(walls->data(), walls->data() + 400 * 300);
    const int32_t nhenki = g.t.nhenki;
    EXPECT_FALSE(buildmap(g)) << c.level;
    EXPECT_EQ(g.app.screenmode, ScreenMode::menu) << c.level;
    EXPECT_EQ(g.app.menupage, MenuPage::pää);
    EXPECT_NE(g.war.menumessage.find(c.says), std::string::npos) << c.level << ": " << g.war.menumessage;
    EXPECT_NE(g.war.menumessage.find(c.level), std::string::npos) << g.war.menumessage;
    ASSERT_EQ(g.a.s_walls.get(), walls);
    EXPECT_TRUE(std::equal(wallpx.begin(), wallpx.end(), walls->data())) << c.level;
    // The level in memory is the first one still.
    EXPECT_EQ(g.t.nhenki, nhenki);
    EXPECT_EQ(g.lvl.mapw, 400);
    EXPECT_EQ(g.lvl.nhouse, static_cast<int32_t>(kHouses.size()));
  }
}

// The driver as a reviewer uses it: a war on a generated level with extra
// arms, the state and a picture of the first frames.
TEST(Buildmap, TheDriverStartsAWarOnAGeneratedLevel) {
  TempGameDir game("war");
  const fs::path out = game.dir / "out";
  fs::create_directories(out);
  const std::string cmd = "cd '" + game.dir.string() + "' && " + ZARVO_HEADLESS_EXE +
                          " --war deathmatch:kortteli,satama --stock 0:3=2 --stock 1:6=4 --frames 3" +
                          " --state 1=" + (out / "s1.json").string() + " --shot 3=" +
                          (out / "s3.png").string() + " --mapshot 1=" + (out / "map.png").string() +
                          " 2>" + (out / "err.txt").string();
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(out / "s1.json");
  nlohmann::json s;
  ASSERT_NO_THROW(s = nlohmann::json::parse(in));
  EXPECT_EQ(s["screenmode"], "peli") << s;
  EXPECT_EQ(s["matchtype"], "deathmatch");
  EXPECT_EQ(s["battleno"], 1) << s;
  EXPECT_EQ(s["warlen"], 2) << s;
  EXPECT_EQ(s["nesine"], 51);
  // Player 1's four engines: 230 + 4 * 8 (+ 8 per speed point of the gang).
  const int maxspeed = s["bikes"][1]["maxspeed"];
  EXPECT_GE(maxspeed, 230 + 4 * 8) << s;
  EXPECT_EQ((maxspeed - 230) % 8, 0) << s;
  for (const auto& bike : s["bikes"]) {
    // The stock pistol's full magazine, not reloading.
    EXPECT_EQ(bike["ammo"], 15) << bike;
    EXPECT_EQ(bike["reloading"], 0) << bike;
    EXPECT_TRUE(bike["pushspeed"].is_number());
    EXPECT_TRUE(bike["inpit"].is_boolean());
    EXPECT_TRUE(bike["shake"].is_number());
    EXPECT_TRUE(bike["reload"].is_number());
  }
  EXPECT_TRUE(fs::exists(out / "s3.png"));
  EXPECT_TRUE(fs::exists(out / "map.png"));

  // An unknown level is refused before anything runs.
  const std::string bad = "cd '" + game.dir.string() + "' && " + ZARVO_HEADLESS_EXE +
                          " --war kilpa:eiole 2>/dev/null";
  EXPECT_NE(std::system(bad.c_str()), 0);
}

TEST(WarArgs, ParseAndRefuseWithAReason) {
  WarOrder w;
  parseWarArg("kilpa:rengas,Satama", w);
  EXPECT_EQ(w.matchtype, MatchType::kilpa);
  EXPECT_EQ(w.levels, (std::vector<std::string>{"rengas", "Satama"}));
  const StockOrder s = parseStockArg("1:12=3");
  EXPECT_EQ(s.player, 1);
  EXPECT_EQ(s.item, 12);
  EXPECT_EQ(s.count, 3);
  for (const char* bad : {"kilpa", "sota:rengas", "kilpa:", "kilpa:a,,b"})
    EXPECT_THROW(parseWarArg(bad, w), std::runtime_error) << bad;
  for (const char* bad : {"2:1=1", "0:13=1", "0:1=-1", "0:1", "0=1:2", "x:1=1"})
    EXPECT_THROW(parseStockArg(bad), std::runtime_error) << bad;
}

// Every size the level file and the editor accept can be played: the
// largest map builds both of its layers at full size and the match runs,
// while a level one pixel wider is refused when it is read, naming the
// limit.
TEST(Buildmap, TheLargestMapTheLevelFileAcceptsIsBuiltAndPlayed) {
  Built b("largest");
  b.folder.level("suurin", levelText(kMaxMapSide, kMaxMapSide, 9, 7, {}, {{100, 100, 37, true}}));
  b.folder.level("liian", levelText(kMaxMapSide + 1, 600, 9, 7, {}, {}));
  ASSERT_TRUE(b.war(MatchType::deathmatch, {"suurin"})) << b.g.war.menumessage;
  EXPECT_EQ(b.g.a.s_ground->width(), kMaxMapSide);
  EXPECT_EQ(b.g.a.s_walls->height(), kMaxMapSide);
  EXPECT_EQ(b.wall(kMaxMapSide - 1, kMaxMapSide - 1), kTransparent);
  for (int i = 0; i < 5; ++i) b.d.step();
  EXPECT_EQ(b.g.app.screenmode, ScreenMode::peli);

  testing::internal::CaptureStderr();
  EXPECT_FALSE(b.d.startWar(WarOrder{MatchType::deathmatch, {"liian"}, {}}));
  testing::internal::GetCapturedStderr();
  EXPECT_NE(b.g.war.menumessage.find("kentän leveys 8193 ei kelpaa (1 - 8192)"), std::string::npos)
      << b.g.war.menumessage;
}
