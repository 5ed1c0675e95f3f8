/*
 * Builds the starting weapon table from three constant tables, kShop, kLaunch and kImpact, which
 * are read in parallel. One row number picks the matching row of each, and fillweapons joins the
 * three into one Weapon and stores it under its entry number. The row order is therefore shared
 * state: a row moved, added or taken out in one table has to change in the other two as well. The
 * Game overload passes on the match's own table.
 */
#include "match/weapons/weapon.h"

#include "lang/tr.h"
#include "state/game.h"

namespace {

// One entry's fixed values, grouped as the shop, launch and impact data.
struct Shop {
  const char* name;
  Category category;
  int32_t baseprice, maxstock, icon, magazine;
  double reloadtime;
};
struct Launch {
  int32_t firerate, speed, spread, pellets, muzzleangle, muzzledist;
  double range;
  int32_t recoil, sprite, firesound;
};
struct Impact {
  double damage;
  int32_t blast, trail, sparks, pierce, corpse, hitsound, substeps;
};

// Rows for entries -1, 0, 1, ..., 12.
constexpr Shop kShop[WeaponTable::entries] = {
    {N_("pistoolia"), Category::ase, 2000, 2, 2, 15, 1},
    {N_("valmis"), Category::loppu, 0, 1, 8, 8, 15},
    {N_("pistooli"), Category::ase, 50, 2, 2, 15, 1},
    {N_("minigun"), Category::ase, 500, 2, 1, 150, 0.5},
    {N_("sinko"), Category::ase, 400, 2, 0, 2, 20},
    {N_("sotilas"), Category::persoona, 200, 3, 3, 100, 10},
    {N_("haulikko"), Category::ase, 200, 2, 5, 10, 10},
    {N_("moottori"), Category::viritys, 100, 10, 6, 100, 10},
    {N_("tk-7"), Category::ase, 300, 2, 4, 8, 10},
    {N_("a-miina"), Category::ase, 150, 1, 7, 6, 15},
    {N_("nitrobensa"), Category::ase, 150, 2, 9, 8, 6},
    {N_("liekkari"), Category::ase, 500, 2, 10, 50, 1},
    {N_("it-tykki"), Category::ase, 400, 2, 11, 4, 7},
    {N_("porakivääri"), Category::ase, 400, 2, 12, 28, 4},
};

// The rows follow kShop's order. Entry 5 is row 5 - (-1) = 6, which gives "haulikko" above, 10
// pellets here and damage 2 in kImpact.
constexpr Launch kLaunch[WeaponTable::entries] = {
    {300, 350, 3, 0, 0, 28, 999, 50, 1, 1},
    {200, 10000000, 3, 0, 180, 10, 999, -1000, 3, 7},
    {300, 350, 3, 0, 0, 28, 999, 50, 1, 1},
    {10000, 500, 3, 0, 0, 28, 999, 15, 1, 12},
    {100, 350, 3, 0, 0, 28, 999, 200, 0, 7},
    {300, 300, 3, 0, 0, 28, 999, 200, 0, 1},
    {200, 350, 3, 10, 0, 28, 999, 20, 2, 5},
    {300, 300, 3, 0, 0, 28, 999, 200, 0, 1},
    {200, 500, 3, 0, 0, 28, 999, 200, 0, 16},
    {100, 0, 3, 0, 180, 10, 20, 0, 3, 23},
    {200, 10000000, 3, 0, 180, 10, 999, -1000, 3, 7},
    {1500, 300, 7, 0, 0, 35, 55, 1, 4, 21},
    {200, 350, 3, 0, 0, 28, 50, 200, 0, 23},
    {500, 500, 3, 0, 0, 28, 999, 200, 0, 16},
};

// The array size comes from WeaponTable::entries, so a surplus row does not compile, but a missing
// one does: the last entry would then silently be all zeros.
constexpr Impact kImpact[WeaponTable::entries] = {
    {3, 4, 0, 1, 0, 1, 4, 0},
    {0, 4, 0, 1, 0, 0, 0, 0},
    {10, 4, 0, 1, 0, 1, 4, 0},
    {2, 4, 0, 1, 0, 1, 4, 0},
    {35, 1, 2, 1, 0, 0, 0, 0},
    {5, 4, 0, 1, 0, 1, 4, 0},  // a fighter carries entry 5 (item::haulikko)
    {2, 4, 0, 1, 0, 1, 4, 0},
    {5, 3, 0, 1, 0, 1, 4, 0},
    {15, 3, 0, 1, 0, 1, 4, 0},
    {30, 1, 0, 1, 0, 0, 0, 0},
    {-10, 4, 0, 1, 0, 0, 0, 0},  // each use of the nitro costs 10 health
    {4, 4, 0, 0, 0, 2, 22, 0},
    {30, 2, 1, 1, 0, 0, 0, 0},
    {800, 4, 0, 1, 1, 1, 4, 0},
};

}  // namespace

void fillweapons(WeaponTable& w) {
  for (int i = WeaponTable::first; i <= WeaponTable::last; ++i) {
    const size_t k = static_cast<size_t>(i - WeaponTable::first);
    const Shop& s = kShop[k];
    const Launch& l = kLaunch[k];
    const Impact& m = kImpact[k];
    // A new Weapon for each entry, so nothing from an earlier fill or the previous entry is
    // carried over. A field added to the tables must also be copied here, or it keeps Weapon's own
    // default.
    Weapon x;
    x.name = s.name;
    x.category = s.category;
    x.baseprice = s.baseprice;
    x.maxstock = s.maxstock;
    x.icon = s.icon;
    x.magazine = s.magazine;
    x.reloadtime = s.reloadtime;
    x.firerate = l.firerate;
    x.speed = l.speed;
    x.spread = l.spread;
    x.pellets = l.pellets;
    x.muzzleangle = l.muzzleangle;
    x.muzzledist = l.muzzledist;
    x.range = l.range;
    x.recoil = l.recoil;
    x.sprite = l.sprite;
    x.firesound = l.firesound;
    x.damage = m.damage;
    x.blast = m.blast;
    x.trail = m.trail;
    x.sparks = m.sparks;
    x.pierce = m.pierce;
    x.corpse = m.corpse;
    x.hitsound = m.hitsound;
    x.substeps = m.substeps;
    x.pricefactor = 1.0;
    // Matches the factor of 1.0 just set. This is a plain copy, so a later change of the factor
    // does not move the price by itself.
    x.price = x.baseprice;
    // Stored by entry number i, not by row k: the first entry goes to index -1.
    w[i] = x;
  }
}

void fillweapons(Game& g) { fillweapons(g.weapons); }
