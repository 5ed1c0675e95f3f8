// A war started through the headless driver on a real level with every
// picture of the game loaded, in a private game folder, for tests of
// firing, projectiles, pits, deaths and the end of a match. Helpers clear
// the map into an open field, place bikes and persons and lay walls.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "frontends/headless/headless.h"
#include "support/fresh.h"
#include "support/gamedir.h"

struct Battle {
  explicit Battle(const std::string& tag, const std::vector<StockOrder>& stock = {},
                  MatchType type = MatchType::deathmatch,
                  const std::vector<std::string>& levels = {"kortteli"}, int fps = 60);

  // No walls, persons, items, projectiles, particles or puffs.
  void open();
  // Bike p at rest with its sprite corner at (x, y) and its history there.
  void place(int p, double x, double y, double angle);
  // A solid block of the wall layer.
  void wall(int x, int y, int w, int h, uint16_t colour = 0x4208);
  // A ring of road 160 px wide round a block in a 1000 px square, four
  // gates across it (left, top, right, bottom), a race of `laps` laps with
  // both bikes before the first gate; the bikes are placed by the caller.
  void ring(int laps);
  // Appends a civilian with its sprite corner at (x, y); its index.
  int person(double x, double y, double heading = 0);
  // A projectile of weapon w appended at centre (x, y) flying along angle
  // at the weapon's speed; its slot.
  int shoot(int w, double x, double y, double angle, int owner = 0, double life = 999);
  // Both views looking at the map from the given corners (no shake), as the
  // camera would set them.
  void look(int left0, int top0, int left1, int top1);
  // The frame rate the routines divide by, held fixed for direct calls.
  void fps(int f) { g.app.fps = f; }

  TempGameDir dir;
  InDirectory in;
  HeadlessDriver d;
  Game& g;
};
