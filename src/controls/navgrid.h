// The computer rider's map: the navigation grid made from the wall layer,
// distance fields toward targets, shortest ways (A*) and straight sight
// over free cells. Reads the walls only.
#pragma once
#include <cstdint>
#include <vector>

#include "state/computer.h"

struct Game;
class Surface;

// Makes the grid of a wall layer of w x h pixels: solid cells, clearance,
// free cells (the bike's body, `bikeradius` pixels from its centre, clear
// of walls with a margin) and the regions of free cells.
void buildgrid(NavGrid& n, const Surface& walls, int w, int h, int bikeradius);

// The cell under map point (x, y), clamped onto the grid.
int32_t cellof(const NavGrid& n, double x, double y);
// The centre of cell i in map pixels.
double cellx(const NavGrid& n, int32_t i);
double celly(const NavGrid& n, int32_t i);
// The free cell nearest to cell i (i itself when free) within `reach`
// cells, or -1.
int32_t nearestfree(const NavGrid& n, int32_t i, int reach = 8);

// Distances over free cells toward the targets (Dijkstra, eight ways, a
// cell near walls costing more so ways keep to the middle of streets).
FlowField flowfield(const NavGrid& n, const std::vector<int32_t>& targets);
// The shortest way over free cells from `from` to `to` (A*), both ends
// included; empty when there is none. At most `budget` cells are opened.
std::vector<int32_t> findpath(const NavGrid& n, int32_t from, int32_t to, int budget = 20000);
// The same search in steps: begun (false when no way can be: an end not
// free, the ends in different regions), then gone on with opening at most
// `cells` cells a call until it ends (true: found, or `budget` cells opened
// in all, or nothing left to open), the way then in `way` (empty for none).
bool beginpath(const NavGrid& n, PathSearch& s, int32_t from, int32_t to);
bool continuepath(const NavGrid& n, PathSearch& s, int cells, int budget, std::vector<int32_t>& way);
// What a way of neighbouring cells costs, in the distance field's units
// (the first cell costs nothing).
int32_t waycost(const NavGrid& n, const std::vector<int32_t>& way);
// True when every cell on the straight line between the two cells is free
// (`open` only: not solid, as a shot needs).
bool clearline(const NavGrid& n, int32_t a, int32_t b, bool open = false);
// From cell i the next cell down the field (i itself at a target or where
// no way leads).
int32_t downhill(const NavGrid& n, const FlowField& f, int32_t i);
