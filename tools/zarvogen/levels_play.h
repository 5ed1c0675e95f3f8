// How a finished level plays, measured on its walls as the game draws them
// (the house pictures' solid pixels, 4 px cells): where a bike's body fits,
// the way between the players' pits and the other ways round, whether the
// pits see each other, how much of the map lies nearer each pit, the
// pockets a person fits in but no bike reaches, and how grid-like the open
// ground is. The layout checks refuse a level on these figures.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "levels_city.h"

namespace gen {

struct PlayPt {
  double x, y;
};

struct PlayFigures {
  double way = 0;       // px, the shortest ride from pit 0 to pit 1
  double straight = 0;  // px, the straight line between them
  bool inSight = false;     // nothing solid on the straight line
  PlayPt sightBlock{-1, -1};  // the first wall on it
  std::vector<double> routes;  // px, the distinct ways, shortest first
  double nearer0 = 0, nearer1 = 0;  // shares of the reachable ground
  int pocketCells = 0;       // 4 px cells a person fits in and no bike reaches
  double pocketShare = 0;    // of the ground a person fits in
  PlayPt pocketAt{-1, -1};   // the middle of the largest pocket
  int pocketArea = 0;        // its cells
  // Open cells in gaps a bike's nose rides into but cannot turn in (see
  // narrowSpots), and the middle of the largest such gap.
  int narrowCells = 0;
  PlayPt narrowAt{-1, -1};
  std::vector<PlayPt> narrowAll;  // the middle of each such gap
  // Spots where the game may put a pedestrian (its frame touching no wall
  // pixel), and those of them out of every bike's reach.
  long personSpots = 0, personOut = 0;
  PlayPt personAt{-1, -1};  // the middle of the cell with most of those
  // The race's two seats: the way from each to the line of gate 2, px (-1
  // when there is none).
  double seatWay[2] = {-1, -1};
  // Each seat's ride, as a bike turns, through the gates to the one after
  // the first real turn (gate `rideGate`), px (-1 when there is none).
  double seatRide[2] = {-1, -1};
  int rideGate = 0;
  // Across the start, through both seats, the room from the seats' middle
  // to the first wall on seat 0's side and on seat 1's, px.
  double seatRoom[2] = {-1, -1};
  double gridness = 0;  // share of open spots whose longest view runs along an axis
  // The first spot where the race line from one gate end to the next one
  // on the same side crosses a wall, or (-1, -1).
  PlayPt edgeBlock{-1, -1};
  int edgeGate = 0;
  // The nearest reachable spot more than 40 px off the laid-out ground, or
  // (-1, -1).
  PlayPt offGround{-1, -1};
  std::vector<PlayPt> offGroundAll;  // the middle of each reachable part off it
};

// `ground` (may be empty) is true for each 4 px cell laid out as street,
// square or run-off: `offGround` is then the first spot a bike reaches
// outside it.
// `pockets`, when given, gets a 1 for each 4 px cell of a pocket; `far` a 1
// for each cell (walls too) far enough from every bike's reach that a wall
// there takes no ground from any bike (and 4 where it takes less than half
// a bike's body); `spots` a 1 for each cell holding
// the middle of a pedestrian's spot out of reach. Without `persons` the
// pedestrians' spots are not measured (they take the longest).
PlayFigures measurePlay(const CityLevel& lv, const std::vector<bool>& ground = {},
                        std::vector<uint8_t>* pockets = nullptr, std::vector<uint8_t>* far = nullptr,
                        std::vector<uint8_t>* spots = nullptr, bool persons = true);

// A picture of how the level plays, for whoever works on a layout (binary
// PPM, a pixel per map pixel): walls black, where a bike's centre goes
// green, the ground its body touches pale, ground out of reach white,
// pockets red, pedestrians' spots out of reach magenta, narrow spots blue.
std::string playPicture(const CityLevel& lv);

// Squared distance, in cells, from each cell of a w x h grid to the nearest
// cell marked in `src`.
std::vector<float> squaredDistances(const std::vector<uint8_t>& src, int w, int h);

// The radius of the bike's body a way must leave clear, px.
constexpr int kBikeRadius = 24;
// The tightest circle a bike rides at racing speed, px.
constexpr int kTurnRadius = 70;
// Half the bike's width: how near a wall its centre comes riding along it.
constexpr int kBikeHalfWidth = 12;
// A gap between two walls narrower than this (the bike's body and its
// turning margin) a bike may ride into and not turn round in.
constexpr int kNarrowGap = 64;

}  // namespace gen
