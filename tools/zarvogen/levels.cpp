// The levels of the game and the price file: the editor's empty template
// "default", seven cities each with a layout of its own, pits for both
// players, a race lap through its streets and pedestrians, and "data.dat"
// with every price factor at 1.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common.h"
#include "levels_layout.h"

namespace gen {

namespace {

// House pictures by kind.
const std::vector<int> kSmall = {3, 4, 5, 6, 29, 33, 21};           // cottages, villas
const std::vector<int> kOld = {5, 6, 7, 8, 9, 10, 11, 28, 29, 30};  // old town blocks
const std::vector<int> kCrates = {15, 22, 31};
const std::vector<int> kTrees = {35};

// Fills a box with houses, the big ones first, then smaller ones in the
// gaps they leave.
void dense(Layout& l, int x0, int y0, int x1, int y1, const std::vector<std::vector<int>>& pools,
           int gap = 6, int limit = 500) {
  for (const std::vector<int>& pool : pools) l.rows(x0, y0, x1, y1, pool, gap, limit);
}
const std::vector<std::vector<int>> kTown = {{37, 12, 19, 24}, {10, 11, 28, 30, 34, 18},
                                             {5, 6, 7, 8, 9, 29}, {22, 23, 31, 33}};

HouseOpts onStreet() {
  HouseOpts o;
  o.onStreet = true;
  o.gap = 2;
  return o;
}

// One city block with a lane cut across it and the streets round it, the
// players' pits at the two ends of one street. The lap is a figure of
// eight: round the east half through a chicane (a barrier, then vans parked
// at the kerb), up the lane, round the west half and up the lane again. It
// starts half a street before the first corner: side by side into a corner
// the rider on its inside gets it, so the riders have the way to sort
// themselves out first.
Layout kortteli() {
  Layout l("kortteli", 1000, 1000, 60, 0, 11);
  l.style(GroundStyle::Town);
  // The streets round the block, the fronts of the blocks across them
  // along the top and the bottom of the map.
  l.open(0, 56, 1000, 220);
  l.open(0, 780, 1000, 944);
  l.open(0, 0, 220, 1000);
  l.open(760, 0, 1000, 1000);
  for (int x : {0, 760}) {
    l.open(x, 0, x + 240, 220);
    l.open(x, 780, x + 240, 1000);
  }
  l.street({220, 110}, {780, 890}, 150);
  // The chicane: a barrier from the block's kerb, then vans parked at the
  // map edge.
  l.placeTurned(38, {796, 340}, 90, onStreet());
  l.must(22, 876, 540, onStreet());
  l.must(31, 946, 540, onStreet());
  l.pitChoice({{918, 75}, {918, 860}, {480, 860}}, {{12, 75}, {12, 836}, {480, 75}});
  l.racePit(12, 918);
  dense(l, 228, 228, 756, 774, kTown);
  for (const std::vector<int>& front : {std::vector<int>{8, 29, 3, 22, 33}, std::vector<int>{23, 31}}) {
    l.rows(228, 0, 756, 50, front);
    l.rows(228, 950, 756, 1000, front);
  }
  l.track({{450, 110, 150, 0},
           {700, 110, 150, 0},
           {935, 110, 150, 0},
           {940, 340, 150, 90},
           {820, 560, 150, 90},
           {925, 918},
           {625, 672},
           {200, 130},
           {80, 260},
           {110, 500},
           {100, 900},
           {704, 890},
           {340, 277}});
  l.fillPockets();
  return l;
}

// A suburb: a loop road whose north side dips into a V, dead ends with
// turning circles, small houses in yards with trees, and a school with its
// yard to fight in. The lap starts on the long south side, so that the
// riders are in line before the first corner.
Layout lahio() {
  Layout l("lähiö", 1600, 1200, 80, 1, 23);
  l.style(GroundStyle::Suburb);
  const std::vector<MapPt> loop = {{200, 200}, {640, 180}, {800, 820}, {960, 180},
                                   {1400, 220}, {1490, 420}, {1300, 620}, {1490, 820},
                                   {1330, 1000}, {800, 1040}, {250, 980}, {110, 820},
                                   {300, 640}, {110, 440}};
  l.road(loop, 170, true);
  // Dead ends, each closing in a circle a rider can turn in.
  l.street({470, 1010}, {490, 880}, 160);
  l.disc({490, 850}, 110);
  l.street({420, 190}, {430, 380}, 160);
  l.disc({430, 400}, 105);
  l.street({1330, 1000}, {1150, 880}, 160);
  l.disc({1130, 860}, 105);
  // The school yard, open to the side of the dip.
  l.open(1010, 330, 1210, 700);
  l.must(32, 1060, 340, onStreet());
  l.must(23, 1020, 660, onStreet());
  l.pitChoice({{1295, 965}, {1455, 385}, {1365, 185}}, {{215, 945}, {75, 405}, {165, 165}});
  l.racePit(1130, 600);
  // Trees along the loop, houses in rows with yards between them, more
  // trees in the yards.
  l.treeLine(loop, 170, 120, true);
  l.rows(0, 0, 1600, 1200, kSmall, 64, 500, 60);
  HouseOpts yard;
  yard.turned = true;
  yard.gap = 60;
  l.scatter(0, 0, 1600, 1200, kTrees, 1500, yard);
  l.scatter(0, 0, 1600, 1200, {23, 31, 15}, 200);
  l.track({{1030, 1036, 150, 180},
           {800, 1040},
           {550, 1015},
           {300, 990},
           {120, 820},
           {290, 640},
           {120, 440},
           {140, 230},
           {330, 196},
           {560, 190},
           {700, 300},
           {800, 760},
           {910, 280},
           {1150, 200},
           {1420, 260},
           {1480, 420},
           {1310, 620},
           {1470, 820},
           {1300, 1010}});
  l.closeTrapsFirst();
  l.fillPockets();
  return l;
}

// A harbour: a long quay with cranes and three narrow piers out to the
// sea, warehouses, a container yard in rows with a lane across it. The lap
// takes the whole quay at full speed.
Layout satama() {
  Layout l("satama", 2000, 1500, 100, 2, 37);
  l.style(GroundStyle::Harbour);
  l.open(0, 1060, 2000, 1250);     // the quay
  l.quayEdge({0, 1238}, {2000, 1238}, 12);
  l.open(0, 110, 2000, 290);       // the north road
  l.open(0, 110, 180, 1250);       // the west road
  l.open(1830, 110, 2000, 1250);   // the east road
  l.open(1290, 110, 1450, 1250);   // the middle road
  l.street({1370, 760}, {700, 430}, 160);  // across the container yard
  l.open(620, 290, 780, 520);
  // Piers out to the sea, their edges walled with the quay's barriers.
  for (int x : {420, 1020, 1620}) {
    l.open(x, 1250, x + 140, 1500);
    l.must(38, x - 22, 1260);
    l.must(38, x + 146, 1260);
  }
  // Gantry cranes on the quay's edge between the piers: two legs and the
  // beam between them.
  for (int x : {140, 620, 1230}) {
    HouseOpts beam;
    beam.ghost = true;
    l.must(15, x, 1262);
    l.must(15, x + 140, 1262);
    l.must(36, x - 20, 1274, beam);
  }
  l.pitChoice({{1890, 1120}, {1880, 600}, {1335, 600}}, {{40, 1120}, {55, 600}, {55, 160}});
  l.racePit(1866, 330);
  l.rows(0, 0, 2000, 110, {11, 12, 25, 28, 24});
  l.rows(0, 1250, 2000, 1500, {22, 22, 22, 16});
  // Warehouses along the quay, containers stacked in rows in the yard.
  l.rows(180, 930, 1830, 1060, {16, 17, 16, 25});
  l.rows(180, 290, 1290, 930, {22}, 4);
  l.rows(1450, 290, 1830, 930, {16, 17, 27, 22});
  // The start line short and set halfway between the walls on either
  // side, so that neither seat has more room beside it.
  l.track({{600, 1147, 80, 0},
           {1150, 1155},
           {1700, 1155},
           {1915, 1010},
           {1915, 500},
           {1840, 200},
           {1370, 270},
           {1370, 700},
           {1000, 600},
           {700, 450},
           {600, 200},
           {120, 210},
           {90, 650},
           {140, 1140}});
  l.fillPockets();
  return l;
}

// Industry: big halls with narrow service lanes between them, a yard of
// scattered crates to fight among, a railway yard of goods trains.
Layout teollisuus() {
  Layout l("teollisuus", 1500, 2200, 90, 3, 41);
  l.style(GroundStyle::Works);
  l.open(60, 0, 240, 2200);       // the west road
  l.open(1280, 0, 1460, 2200);    // the east road
  l.open(0, 40, 1500, 220);       // the top road
  l.open(0, 1060, 1500, 1240);    // the cross road
  l.open(0, 2000, 1500, 2180);    // the bottom road
  // Service lanes between the halls, wide enough for a braking rider.
  l.street({1000, 1060}, {600, 260}, 130);
  l.open(460, 220, 665, 300);
  l.open(240, 600, 1280, 730);
  // The crate yard, open to the cross road and the east road.
  l.open(300, 1240, 1280, 1620);
  l.keep({{1370, 1450}, {1000, 1450}, {560, 1420}, {800, 1300}, {1000, 1150}}, 130);
  l.keep({{560, 1400}, {560, 1400}}, 300);  // room to turn round
  l.pitChoice({{100, 1880}, {1340, 2050}, {1340, 1115}}, {{100, 250}, {100, 1115}, {700, 95}});
  l.racePit(1300, 1720);
  // Goods trains on the sidings, a crossing left through the middle.
  for (int y : {1670, 1790, 1910})
    for (int x = 260 + (y / 10) % 50; x + 60 <= 1270; x += 68)
      if (x < 700 || x > 830) l.place(22, x, y, onStreet());
  HouseOpts crate = onStreet();
  crate.gap = 50;
  l.scatter(320, 1260, 1260, 1600, kCrates, 160, crate);
  l.rows(240, 220, 1280, 1060, {17, 16, 37, 27, 25});
  l.rows(240, 220, 1280, 1060, {27, 22, 15, 26});
  l.rows(0, 0, 1500, 40, {22, 31});
  l.rows(0, 1240, 300, 2000, {22, 31, 15});
  l.rows(0, 2180, 1500, 2200, {22});
  // The start line short and set halfway between the walls on either
  // side, so that neither seat has more room beside it.
  l.track({{126, 480, 60, 90},
           {150, 1300},
           {150, 2090},
           {760, 2090},
           {1370, 2090},
           {1370, 1450},
           {1000, 1450},
           {560, 1420},
           {800, 1300},
           {1000, 1150},
           {800, 660},
           {610, 280},
           {380, 130},
           {150, 200}});
  l.closeTrapsFirst();
  l.fillPockets();
  return l;
}

// The centre: a big square, a diagonal avenue of turned houses from corner
// to corner across it, dense old blocks cut by alleys, a park.
Layout keskusta() {
  Layout l("keskusta", 2400, 2400, 150, 4, 53);
  l.style(GroundStyle::Centre);
  // Fewer small houses in the old blocks' rows, more roofs over their gaps.
  l.fillRoom(200);
  l.open(60, 0, 240, 2400);
  l.open(2160, 0, 2340, 2400);
  l.open(0, 60, 2400, 240);
  l.open(0, 2160, 2400, 2340);
  l.open(1110, 0, 1290, 2400);
  l.open(0, 1110, 2400, 1290);
  l.street({150, 2250}, {2250, 150}, 200);
  l.open(850, 850, 1550, 1550);  // the square
  // Alleys through the old blocks.
  l.open(1800, 1290, 1890, 2160);
  l.open(1290, 1800, 2160, 1890);
  l.open(600, 1290, 690, 2160);
  l.open(1290, 600, 2160, 690);
  l.keep({{850, 1550}, {1550, 850}}, 120);
  l.keep({{1550, 1200}, {1300, 1320}, {1200, 1550}}, 120);
  // The square: a domed hall off the lines of travel, kiosks and trees.
  l.must(14, 1080, 1440, onStreet());
  l.must(20, 1000, 1000, onStreet());
  l.must(23, 1500, 1370, onStreet());
  // Trees round the square, the ways in left open.
  for (int a = 870; a + 80 <= 1530; a += 104) {
    if (a + 80 > 1090 && a < 1310) continue;
    for (const auto& [x, y] : {std::pair{a, 866}, std::pair{a, 1454}, std::pair{866, a},
                               std::pair{1454, a}})
      l.place(35, x, y, onStreet());
  }
  // Turned houses line both sides of the avenue.
  for (double a = 120; a < 2940; a += 150)
    for (int side : {-1, 1}) {
      const double d = a / 1.41421356, off = side * 128;
      l.placeTurned(37, {150 + d + off, 2250 - d + off}, 45);
    }
  // The park in the north-west.
  l.must(20, 640, 640);
  // Trees far enough apart for a bike to ride between them.
  HouseOpts park;
  park.gap = 60;
  l.scatter(240, 240, 1110, 850, kTrees, 160, park);
  l.scatter(240, 850, 850, 1110, kTrees, 60, park);
  l.pitChoice({{2215, 115}, {2215, 2215}, {2215, 1165}}, {{115, 115}, {115, 1165}, {1165, 115}});
  l.racePit(700, 2270);
  // A barrier where the top road runs into the map's edge, flush with the
  // east road's far kerb: a rider who runs wide out of the race's corner
  // there meets a wall he can ride along, not a strip by the edge.
  l.must(38, 2342, 36, onStreet());
  dense(l, 0, 0, 2400, 2400, {{18, 19, 30, 34}, kOld, {22, 23, 31, 33}});
  l.track({{400, 2000, 150, 315},
           {800, 1600},
           {1200, 1200, 200},
           {1600, 800},
           {2000, 400},
           {2250, 150},
           {2250, 700},
           {2250, 1200},
           {1800, 1200},
           {1500, 1220, 200},
           {1280, 1350, 200},
           {1200, 1700},
           {1200, 2250},
           {700, 2250},
           {150, 2250}});
  l.fillPockets();
  return l;
}

// The big city: districts of every kind inside an eight-sided ring road, a
// cross of avenues meeting at a square in the middle.
Layout kaupunki() {
  Layout l("kaupunki", 3200, 3200, 200, 5, 67);
  l.style(GroundStyle::City);
  // Fewer small houses in the rows along the map's edges, more roofs over
  // the gaps between them.
  l.fillRoom(200);
  const std::vector<MapPt> ring = {{700, 350}, {2500, 350}, {2850, 700}, {2850, 2500},
                                   {2500, 2850}, {700, 2850}, {350, 2500}, {350, 700}};
  l.road(ring, 200, true);
  l.street({1600, 350}, {1600, 2850}, 180);
  l.street({1600, 1600}, {350, 1900}, 180);
  l.street({1600, 1600}, {2850, 1600}, 180);
  l.open(1400, 1400, 1800, 1800);  // the square
  l.keep({{1600, 1400}, {1600, 1800}, {1400, 1648}}, 120);
  // District streets.
  l.street({900, 350}, {900, 1500}, 160);      // suburb
  l.street({350, 1000}, {1600, 1000}, 160);
  l.street({2250, 350}, {2250, 1600}, 170);    // works
  l.street({1600, 1000}, {2850, 1000}, 130);
  l.street({1000, 1760}, {1000, 2850}, 170);   // harbour
  l.street({350, 2400}, {1600, 2400}, 160);
  l.street({2200, 1600}, {2200, 2850}, 150);   // old town
  l.street({1600, 2200}, {2850, 2200}, 150);
  l.must(14, 1700, 1440, onStreet());
  l.must(35, 1700, 1700, onStreet());
  l.pitChoice({{2815, 965}, {2815, 1250}, {2815, 2100}}, {{315, 965}, {315, 1250}, {315, 2100}});
  l.racePit(2878, 2000);
  // Districts: houses in yards to the north-west, halls and crates to the
  // north-east, warehouses and containers to the south-west, old blocks to
  // the south-east; shops and offices round the edges.
  HouseOpts yard;
  yard.gap = 20;
  l.rows(0, 0, 3200, 250, {12, 16, 19, 24, 25, 32, 37}, 12, 30);
  l.rows(0, 2950, 3200, 3200, {12, 16, 19, 24, 25, 32, 37}, 12, 30);
  l.rows(0, 250, 250, 2950, {12, 16, 19, 24, 25, 32, 37}, 12, 25);
  l.rows(2950, 250, 3200, 2950, {12, 16, 19, 24, 25, 32, 37}, 12, 25);
  l.rows(450, 450, 1500, 1500, kSmall, 36, 100, 30);
  l.scatter(450, 450, 1500, 1500, kTrees, 80, yard);
  dense(l, 1700, 450, 2750, 1500, {{17, 16, 37, 25}, {27, 22, 15}}, 16, 45);
  l.scatter(1700, 450, 2750, 1500, kCrates, 60, yard);
  dense(l, 450, 1700, 1500, 2750, {{16, 17}, {22}}, 8, 55);
  dense(l, 1700, 1700, 2750, 2750, kTown, 8, 30);
  l.rows(0, 0, 3200, 3200, {12, 16, 19, 24, 25, 32, 37}, 12, 500);
  l.track({{350, 1500, 150, 270},
           {350, 1000, 150, 270},
           {360, 700},
           {700, 360},
           {1250, 350},
           {1950, 350},
           {2500, 360},
           {2840, 700},
           {2850, 1200},
           {2850, 2000},
           {2840, 2500},
           {2500, 2840},
           {2050, 2850},
           {1600, 2820},
           {1600, 2300},
           {1600, 1850},
           {1560, 1610, 200},
           {1000, 1750},
           {360, 1890}});
  l.fillPockets();
  return l;
}

// A race circuit: a winding track between barriers and trees, two
// hairpins with room to run wide, fast sweepers, the main straight with
// stands on one side and the pit lane behind a wall on the other.
Layout rengas() {
  Layout l("rengas", 2600, 1800, 120, 0, 79);
  l.style(GroundStyle::Circuit);
  const std::vector<MapPt> line = {{800, 1500}, {2050, 1500}, {2380, 1300}, {2420, 850},
                                   {2250, 450}, {2350, 200}, {1900, 260}, {1500, 520},
                                   {1100, 260}, {600, 230}, {250, 420}, {420, 800},
                                   {950, 800}, {1350, 1050}, {900, 1230}, {330, 1250},
                                   {250, 1500}};
  l.road(line, 200, true);
  // Run-off outside the hairpins and the first corner.
  const std::vector<std::pair<MapPt, int>> runoff = {
      {{2430, 170}, 130}, {{190, 380}, 130}, {{1420, 1080}, 120}, {{2450, 1380}, 110}};
  for (const auto& [c, r] : runoff) l.disc(c, r);
  // The pit lane below the main straight, behind a wall of barriers.
  l.open(600, 1640, 2100, 1780);
  l.open(440, 1560, 620, 1780);
  l.open(2080, 1560, 2260, 1780);
  HouseOpts wall;
  wall.gap = 2;
  for (int x = 640; x + 240 <= 2060; x += 248) l.must(36, x, 1616, wall);
  for (int x : {900, 1200, 1500}) l.racePit(x, 1690);
  // The players' pits half a lap apart, on the track itself (they are no
  // pits in a race).
  l.pitChoice({{2345, 1265}, {2215, 415}, {1865, 225}, {2015, 1465}},
              {{650, 765}, {1090, 1105}, {415, 1210}, {365, 720}});
  // Stands behind a barrier along the main straight.
  for (int x = 420; x + 240 <= 2060; x += 248) l.place(36, x, 1376, wall);
  for (int x = 700; x + 150 <= 2000; x += 160) l.place(24, x, 1270);
  l.plainOnly(600, 1400, 1000, 1600);  // round the start
  l.edgeRoad(line, 200, runoff);
  l.sealGround(44);
  l.enclosed();
  HouseOpts tree;
  tree.gap = 10;
  l.scatter(0, 0, 2600, 1800, kTrees, 300, tree);
  l.rows(0, 0, 2600, 1800, kTrees, 24, 30);
  tree.turned = true;
  tree.gap = 6;
  l.scatter(0, 0, 2600, 1800, kTrees, 300, tree);
  std::vector<TrackPt> t;
  for (const MapPt& p : line) t.push_back({p.x, p.y, 140});
  t[0].heading = 0;
  l.track(t);
  l.fillPockets();
  return l;
}

// " 1.00000000000000E+0000": the price file's 23-character form of 1.
std::string priceFile() {
  std::string s;
  for (int i = 0; i < 13; ++i) s += " 1.00000000000000E+0000\r\n";
  return s;
}

}  // namespace

void genLevels(const std::filesystem::path& root) {
  // The editor starts from an empty street of 2000 x 2000.
  writeText(root, "kentät/default.sce", levelFileText(CityLevel{2000, 2000, 49, 0, {}, {}}));
  // ZARVOGEN_ONLY=NAME lays out that level alone, while it is worked on.
  const char* only = std::getenv("ZARVOGEN_ONLY");
  int number = 0;
  const std::pair<const char*, Layout (*)()> all[] = {
      {"kortteli", kortteli}, {"lähiö", lahio},       {"satama", satama}, {"teollisuus", teollisuus},
      {"keskusta", keskusta}, {"kaupunki", kaupunki}, {"rengas", rengas}};
  for (const auto& [name, make] : all) {
    if (only && std::string(name) != only) {
      ++number;
      continue;
    }
    const Layout l = make();
    LapFigures f;
    PlayFigures p;
    CityLevel lv = l.finish(&f, &p);
    // Each level's own ground picture, numbered after the six textures.
    lv.katu = 6 + number++;
    writeFile(root, "kuvat/katu" + std::to_string(lv.katu) + ".bmp",
              paintGround(lv.w, lv.h, l.ground(), l.groundStyle()));
    writeText(root, "kentät/" + l.name() + ".sce", levelFileText(lv));
    // ZARVOGEN_MARKS=DIR draws how each level plays there (see playPicture).
    if (const char* marks = std::getenv("ZARVOGEN_MARKS"))
      writeText(marks, l.name() + ".ppm", playPicture(lv));
    std::printf(
        "%s: %d x %d, %zu houses, %d gates, lap %.0f px (%.1f s at 230 "
        "px/s, %.1f s at 350 px/s), sharpest turn %.0f°\n",
        l.name().c_str(), lv.w, lv.h, lv.houses.size(), f.gates, f.length, f.length / 230, f.length / 350,
        f.sharpest);
    std::string ways;
    for (double r : p.routes) {
      ways += ' ';
      ways += std::to_string(static_cast<int>(r));
    }
    std::printf(
        "  pits %.0f px apart, way %.0f px (%.2f), %s; nearer "
        "%.0f/%.0f %%; pockets %d cells (%.1f %%, largest %d at "
        "%.0f,%.0f); ways%s; gridness %.2f\n",
        p.straight, p.way, p.way / p.straight, p.inSight ? "in sight" : "out of sight", 100 * p.nearer0,
        100 * p.nearer1, p.pocketCells, 100 * p.pocketShare, p.pocketArea, p.pocketAt.x, p.pocketAt.y,
        ways.c_str(), p.gridness);
    std::printf(
        "  pedestrians' spots out of reach %ld of %ld (%.3f %%, most "
        "at %.0f,%.0f); seats to gate 2 %.0f / %.0f px, ridden to gate %d %.0f / %.0f px, room beside %.0f / %.0f px; narrow gaps %zu (%d cells)\n",
        p.personOut, p.personSpots, p.personSpots ? 100.0 * p.personOut / p.personSpots : 0.0, p.personAt.x,
        p.personAt.y, p.seatWay[0], p.seatWay[1], p.rideGate, p.seatRide[0], p.seatRide[1], p.seatRoom[0], p.seatRoom[1], p.narrowAll.size(),
        p.narrowCells);
  }
  writeText(root, "data.dat", priceFile());
}

}  // namespace gen
