// The levels of the game and the price file: the editor's empty template
// "default", seven cities of different size and character, each with pits
// for both players, a race loop and pedestrians, and "data.dat" with every
// price factor at 1.
#include <string>
#include <vector>

#include "common.h"
#include "levels_city.h"

namespace gen {

namespace {

const std::vector<int> kVillage = {3, 4, 5, 6, 7, 9, 21, 22, 23, 28, 29, 30, 31, 33};
const std::vector<int> kQuarter = {5, 6, 7, 8, 9, 10, 11, 21, 22, 23, 28, 29, 30};
const std::vector<int> kHarbour = {8, 10, 11, 15, 16, 17, 22, 25, 26, 27, 28};
const std::vector<int> kWorks = {10, 15, 16, 17, 22, 25, 26, 27, 28, 29, 31};
const std::vector<int> kDowntown = {10, 11, 12, 13, 18, 19, 24, 25, 28, 30, 32, 34, 37};
const std::vector<int> kCity = {5, 6, 7, 8, 10, 11, 12, 18, 19, 21, 24, 28, 29, 30, 32, 34, 37};

// Streets are 180 to 260 pixels wide, so that a rider at speed can turn at
// every crossing; each pair of player pits lies at the two ends of one long
// street, so that the riders start facing each other down it.
std::vector<CityPlan> plans() {
  std::vector<CityPlan> v;
  // One block with a ring road round it: a short, fierce race.
  v.push_back({"kortteli", 1000, 1000, 60, 0, 11,
               {{140, 320}, {680, 860}},
               {{140, 320}, {680, 860}},
               kQuarter,
               {},
               {{0, 1}, {1, 1}, {1, 0}, {0, 0}},
               {{2, false, 0, false}, {1, false, 0, true}}});
  // Low houses and a park.
  v.push_back({"lähiö", 1600, 1200, 80, 1, 23,
               {{260, 440}, {760, 940}, {1260, 1440}},
               {{260, 440}, {760, 940}},
               kVillage,
               {{1, 2, Cell::Park}},
               {{0, 1}, {2, 1}, {2, 0}, {0, 0}},
               {{2, false, 1, false}, {1, false, 1, true}, {2, true, 0, false}, {1, true, 2, true}}});
  // Warehouses, yards by the water and a square.
  v.push_back({"satama", 2000, 1500, 100, 2, 37,
               {{400, 600}, {1000, 1200}, {1500, 1700}},
               {{350, 550}, {950, 1150}},
               kHarbour,
               {{1, 2, Cell::Yard}, {3, 0, Cell::Yard}, {3, 1, Cell::Square}},
               {{0, 1}, {2, 1}, {2, 0}, {0, 0}},
               {{2, true, 1, false}, {1, true, 1, true}, {2, false, 0, false}, {1, false, 1, true}}});
  // A tall works district.
  v.push_back({"teollisuus", 1500, 2200, 90, 4, 41,
               {{300, 500}, {1000, 1200}},
               {{400, 600}, {1000, 1200}, {1600, 1800}},
               kWorks,
               {{0, 3, Cell::Yard}, {2, 0, Cell::Yard}, {2, 2, Cell::Park}},
               {{0, 2}, {1, 2}, {1, 0}, {0, 0}},
               {{2, false, 1, false}, {1, false, 1, true}, {2, true, 0, false}, {1, true, 1, true}}});
  // Downtown with a wide avenue each way, a square in the bend of an
  // L-shaped race loop.
  v.push_back({"keskusta", 2400, 2400, 150, 3, 53,
               {{450, 650}, {1100, 1360}, {1810, 2010}},
               {{450, 650}, {1100, 1360}, {1810, 2010}},
               kDowntown,
               {{2, 2, Cell::Square}, {0, 3, Cell::Park}, {3, 0, Cell::Park}},
               {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}},
               {{2, false, 1, false}, {1, false, 1, true}, {2, true, 1, false}, {1, true, 1, true}}});
  // The big city: a long lap round six blocks.
  v.push_back({"kaupunki", 3200, 3200, 200, 5, 67,
               {{500, 700}, {1200, 1400}, {1900, 2100}, {2600, 2800}},
               {{500, 700}, {1200, 1400}, {1900, 2100}, {2600, 2800}},
               kCity,
               {{2, 3, Cell::Park}, {4, 4, Cell::Square}, {0, 0, Cell::Park}, {4, 1, Cell::Yard}},
               {{0, 2}, {3, 2}, {3, 0}, {0, 0}},
               {{2, false, 1, false}, {1, false, 1, true}, {2, true, 0, false}, {1, true, 3, true}}});
  // A wide ring driven clockwise.
  v.push_back({"rengas", 2600, 1800, 120, 1, 79,
               {{400, 580}, {1000, 1180}, {1420, 1600}, {2020, 2200}},
               {{400, 580}, {1220, 1400}},
               kQuarter,
               {{2, 2, Cell::Park}, {2, 0, Cell::Square}, {4, 2, Cell::Yard}},
               {{0, 0}, {3, 0}, {3, 1}, {0, 1}},
               {{2, false, 1, false}, {1, false, 1, true}}});
  return v;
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
  for (const CityPlan& p : plans())
    writeText(root, "kentät/" + p.name + ".sce", levelFileText(buildCity(p)));
  writeText(root, "data.dat", priceFile());
}

}  // namespace gen
