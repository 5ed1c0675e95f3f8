// Laying out a level by hand: streets, squares and run-off are marked open
// ground where no wall may stand; houses are placed one by one or filled
// into areas, each only where it fits; the race track is a line of points
// whose gates reach from kerb to kerb. `finish` checks the rules of play
// (pits a bike can stop in, a start with room round it, a lap worth riding)
// and gives the level's content, ready to be written as a file. While a
// layout is being worked on, ZARVOGEN_LOOSE=1 in the environment reports
// each broken rule and writes the level all the same, to look at.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "levels_city.h"
#include "levels_ground.h"
#include "levels_play.h"

namespace gen {

struct MapPt {
  double x, y;
};

// A point of the race line; `reach` caps how far its gate spreads to each
// side before it meets a wall (in open squares and run-off areas).
struct TrackPt {
  double x, y;
  int reach = 150;
  int heading = -1;  // degrees; -1: along the line from the point before to the one after
};

struct HouseOpts {
  bool turned = false;
  int turn = 0;
  bool shadow = true;
  bool ghost = false;     // decoration only: bikes pass through it
  bool onStreet = false;  // an obstacle meant to stand on open ground (a chicane, crates)
  int gap = 8;            // room kept free round it against other houses
};

// What a finished level's race is like, for the generator's own report.
struct LapFigures {
  double length;  // px, gate centre to gate centre round the loop
  int gates;
  double sharpest;  // degrees of heading change at the sharpest gate
};

class Layout {
  enum : uint8_t { kOpen = 1, kWall = 2, kKeep = 4 };

 public:
  Layout(std::string name, int w, int h, int persons, int katu, uint32_t seed);

  const std::string& name() const { return name_; }
  int random(int n);  // 0 .. n-1, the same every run

  // Open ground: a street of the given width along a line (round ends), a
  // chain of such streets, an open box, an open disc.
  void street(MapPt a, MapPt b, int width) {
    mark(a, b, width, kOpen);
    plan_.streets.push_back({a.x, a.y, b.x, b.y, width});
  }
  void road(const std::vector<MapPt>& pts, int width, bool closed = false);
  void open(int x0, int y0, int x1, int y1);
  void disc(MapPt c, int radius);

  // A house at (x, y) (the top-left corner of its square when turned) if
  // it fits; `must` throws naming the level and the spot when it does not.
  bool place(int look, int x, int y, const HouseOpts& o = {});
  void must(int look, int x, int y, const HouseOpts& o = {});
  // No turned house may have its square over the box (a start, a pit):
  // the game's own checks count a turned house's whole square as wall.
  void plainOnly(int x0, int y0, int x1, int y1);
  // A turned house centred on c, without a shadow: the shadow would be
  // cast by the picture as it stands, unturned and at full size.
  bool placeTurned(int look, MapPt c, int turn, HouseOpts o = {});
  // Walls along a line: turned barriers end to end, each where it fits.
  // `away` (a unit vector off the road, or none) is where trees may close
  // the line where a barrier may not stand.
  void barrierLine(MapPt a, MapPt b, MapPt away = {0, 0});
  // Barriers along both kerbs of a road of the given width, off the ends
  // of each leg so that corners stay open.
  void lineRoad(const std::vector<MapPt>& pts, int width, bool closed = false);
  // A closed circuit's edge: barriers along both kerbs of every leg end
  // to end, trees round the outside of each corner and of each run-off
  // disc, each where it fits.
  void edgeRoad(const std::vector<MapPt>& pts, int width, const std::vector<std::pair<MapPt, int>>& runoff);
  // Closes the laid-out ground: wherever a bike's centre could still stand
  // `band` px outside it (on the way off it), a tree is put as near the
  // kerb as it fits (a tank or a kiosk where no tree does), until no such
  // spot is left or nothing more fits.
  void sealGround(int band);
  // Trees along both kerbs of a road, `spacing` apart, each where it fits.
  void treeLine(const std::vector<MapPt>& pts, int width, int spacing, bool closed = false);

  // Ground kept clear of everything, obstacles on open ground included: a
  // racing line through a yard or a square.
  void keep(const std::vector<MapPt>& pts, int width);

  // Rows of houses from `pool` filling the box, left to right and top to
  // bottom, each where it fits, `gapx` apart in a row and rows `gapy`
  // apart; at most `limit`.
  void rows(int x0, int y0, int x1, int y1, const std::vector<int>& pool, int gapx = 8,
            int limit = 500, int gapy = 10);
  // `count` tries at houses from `pool` at random spots in the box.
  void scatter(int x0, int y0, int x1, int y1, const std::vector<int>& pool, int count,
               HouseOpts o = {});

  // Fills the pockets no bike reaches (where a person would fit): roofs
  // over the gaps inside blocks, largest first, then sheds, kiosks,
  // garages, tanks and fences, each only where its wall takes no ground
  // from any bike. The last 120 of the 500 houses (see fillRoom) are kept
  // for them.
  void fillPockets();
  // Before the pockets are filled, each gap a bike rides into and cannot
  // turn in is closed with one piece over it where that takes none of any
  // bike's way (the pockets it leaves are filled after).
  void closeTrapsFirst() { trapsFirst_ = true; }
  // How many of the 500 houses are kept for the fillers (120): more where
  // the layout's own rows would leave them too few to close the gaps.
  void fillRoom(size_t n) { fillRoom_ = n; }

  // Pits: each player's own (look 1 or 2), the race's (look 0).
  void playerPit(int look, int x, int y);
  // Spots for player 0's pit and for player 1's (top-left corners): the
  // level gets the pair that plays fairest (see checkFair).
  void pitChoice(const std::vector<MapPt>& pit0, const std::vector<MapPt>& pit1);
  void racePit(int x, int y);

  // The race: the line's points in driving order, gate 1 first.
  void track(const std::vector<TrackPt>& line);

  // The kind of city the ground picture shows, and a quay's edge on it.
  void style(GroundStyle s) { style_ = s; }
  GroundStyle groundStyle() const { return style_; }
  void quayEdge(MapPt a, MapPt b, int width) { plan_.edges.push_back({a.x, a.y, b.x, b.y, width}); }
  const GroundPlan& ground() const { return plan_; }

  // A closed circuit: a bike reaches nothing but the laid-out ground.
  void enclosed() { enclosed_ = true; }

  // Checks every rule and returns the level; throws std::runtime_error
  // naming the level and the broken rule.
  CityLevel finish(LapFigures* figures = nullptr, PlayFigures* play = nullptr) const;

 private:
  struct Foot;
  static constexpr int kCell = 4;

  static constexpr size_t kHouseRoom = 500;  // the level's houses; the working entry is 501st
  static constexpr size_t kTrapRoom = 40;    // of those for closing the traps first

  // The level as it stands, measured for the fillers, with its layout and
  // number of houses, to take back a round that did no good.
  struct Filled {
    std::vector<uint8_t> cells;
    size_t houses;
    PlayFigures pf;
    std::vector<uint8_t> pocket, far, spots;
  };
  Filled measureFill() const;
  // Closes each gap a bike rides into and cannot turn in with one piece
  // over it, where that takes none of any bike's way; up to four rounds,
  // while each closes some.
  void closeTraps();

  void mark(MapPt a, MapPt b, int width, uint8_t bit);
  bool fits(const Foot& f, const HouseOpts& o) const;
  void checkPlay(const CityLevel& lv, const std::vector<MapPt>& mid, LapFigures* figures) const;
  void checkFair(const CityLevel& lv, PlayFigures* play) const;
  std::pair<MapPt, MapPt> fairestPits() const;
  std::vector<PlacedGate> gateLines() const;
  void pullEnds(std::vector<std::array<double, 2>>& reach, const std::vector<std::array<MapPt, 2>>& dir) const;
  std::vector<PlacedHouse> withPits(std::pair<MapPt, MapPt> pits) const;
  void markWall(const Foot& f);
  bool wallAt(double x, double y) const;
  bool openAt(double x, double y) const;
  [[noreturn]] void fail(const std::string& why) const;

  std::string name_;
  int w_, h_, gw_, gh_;
  uint32_t rng_;
  std::vector<uint8_t> cells_;
  std::vector<TrackPt> line_;
  struct Box {
    int x0, y0, x1, y1;
  };
  std::vector<Box> plainOnly_;
  bool enclosed_ = false;
  bool filling_ = false;
  size_t fillRoom_ = 120;  // of the 500 houses, kept for the pockets' fillers
  size_t fillKept_ = 0;  // of the 500 houses, kept from a filler while it is placed
  bool trapsFirst_ = false;
  GroundPlan plan_;
  GroundStyle style_ = GroundStyle::Town;
  std::vector<MapPt> pitChoice_[2];
  CityLevel out_;
};

}  // namespace gen
