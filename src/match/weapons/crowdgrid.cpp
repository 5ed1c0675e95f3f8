#include "match/weapons/crowdgrid.h"

#include <algorithm>
#include <cmath>

#include "state/game.h"

namespace {

// The cell column (or row) of map coordinate v, clamped to the grid; false
// when v is not a number the cells can hold.
bool cellof(double v, int32_t n, int32_t& c) {
  if (!std::isfinite(v)) return false;
  const double f = std::clamp(std::floor(v / CrowdGrid::kCell), 0.0, static_cast<double>(n - 1));
  c = static_cast<int32_t>(f);
  return true;
}

int32_t clampcell(int32_t v, int32_t n) {
  return std::clamp(static_cast<int32_t>(std::floor(static_cast<double>(v) / CrowdGrid::kCell)), 0, n - 1);
}

void build(Game& g) {
  CrowdGrid& cg = g.crowdgrid;
  const Tables& t = g.t;
  cg.cols = std::max(g.lvl.mapw, 0) / CrowdGrid::kCell + 1;
  cg.rows = std::max(g.lvl.maph, 0) / CrowdGrid::kCell + 1;
  // The widest and tallest person picture: how far left of and above a
  // rectangle a person's corner may lie and still reach into it.
  cg.reachw = cg.reachh = 0;
  for (const RotSet& set : g.a.s_person)
    for (const SurfacePtr& s : set)
      if (s) {
        cg.reachw = std::max(cg.reachw, s->width());
        cg.reachh = std::max(cg.reachh, s->height());
      }
  const size_t cells = static_cast<size_t>(cg.cols) * static_cast<size_t>(cg.rows);
  cg.first.assign(cells + 1, 0);
  cg.loose.clear();
  const int32_t last = std::min(t.nhenki, kMaxHenki);
  // Counted per cell, then placed in index order, so each cell's list is
  // ascending.
  std::vector<int32_t>& cellidx = cg.found;
  cellidx.assign(static_cast<size_t>(std::max(last + 1, 0)), -1);
  for (int32_t i = 0; i <= last; ++i) {
    const Henki& h = t.persons[i];
    int32_t cx = 0, cy = 0;
    if (!cellof(h.x, cg.cols, cx) || !cellof(h.y, cg.rows, cy)) {
      cg.loose.push_back(i);
      continue;
    }
    const int32_t c = cy * cg.cols + cx;
    cellidx[i] = c;
    ++cg.first[static_cast<size_t>(c) + 1];
  }
  for (size_t c = 0; c < cells; ++c) cg.first[c + 1] += cg.first[c];
  cg.ids.assign(static_cast<size_t>(cg.first[cells]), -1);
  std::vector<int32_t> fill(cg.first.begin(), cg.first.end() - 1);
  for (int32_t i = 0; i <= last; ++i) {
    const int32_t c = cellidx[i];
    if (c >= 0) cg.ids[fill[static_cast<size_t>(c)]++] = i;
  }
  cg.ready = true;
}

}  // namespace

void crowdgridbegin(Game& g) {
  g.crowdgrid.active = true;
  g.crowdgrid.ready = false;
}

void crowdgridend(Game& g) {
  g.crowdgrid.active = false;
  g.crowdgrid.ready = false;
}

bool crowdgridusable(const Game& g) { return g.crowdgrid.enabled && g.crowdgrid.active; }

const std::vector<int32_t>& nearpersons(Game& g, int32_t left, int32_t top, int32_t right,
                                        int32_t bottom) {
  CrowdGrid& cg = g.crowdgrid;
  if (!cg.ready) build(g);
  std::vector<int32_t>& out = cg.found;
  out.clear();
  // A person passes the rectangle test only with its corner within one
  // picture's size (and half a pixel of rounding) left of or above the
  // rectangle, and less than half a pixel past its far edges.
  const int32_t x0 = clampcell(left - cg.reachw - 1, cg.cols), x1 = clampcell(right + 1, cg.cols);
  const int32_t y0 = clampcell(top - cg.reachh - 1, cg.rows), y1 = clampcell(bottom + 1, cg.rows);
  int32_t lists = 0;
  for (int32_t cy = y0; cy <= y1; ++cy)
    for (int32_t cx = x0; cx <= x1; ++cx) {
      const size_t c = static_cast<size_t>(cy) * static_cast<size_t>(cg.cols) + static_cast<size_t>(cx);
      const int32_t a = cg.first[c], b = cg.first[c + 1];
      if (a == b) continue;
      ++lists;
      for (int32_t k = a; k < b; ++k)
        if (cg.ids[k] >= 0) out.push_back(cg.ids[k]);
    }
  for (int32_t i : cg.loose)
    if (i >= 0) {
      out.push_back(i);
      ++lists;
    }
  if (lists > 1) std::sort(out.begin(), out.end());
  return out;
}

void crowdgridremoved(Game& g, int32_t i) {
  CrowdGrid& cg = g.crowdgrid;
  if (!cg.ready) return;
  auto shift = [i](int32_t& id) {
    if (id == i)
      id = -1;
    else if (id > i)
      --id;
  };
  for (int32_t& id : cg.ids) shift(id);
  for (int32_t& id : cg.loose) shift(id);
}
