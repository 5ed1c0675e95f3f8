// The weapon record and the table `weapons` of every shop item (guns, the
// hired fighter, engine tuning, "valmis") plus the shrapnel of explosions.
#pragma once
#include <array>
#include <cassert>
#include <cstdint>
#include <string>

#include "state/modes.h"

struct Weapon {
  int32_t baseprice = 0;
  int32_t price = 0;
  double pricefactor = 1.0;
  int32_t corpse = 0;
  int32_t sprite = 0;
  int32_t icon = 0;
  std::string name;
  int32_t firerate = 0;
  int32_t speed = 0;
  int32_t recoil = 0;
  int32_t blast = 4;
  int32_t trail = 0;
  double damage = 0;
  std::array<double, 2> ammo{};
  std::array<int32_t, 2> stock{};
  int32_t maxstock = 0;
  Category category = Category::ase;
  int32_t magazine = 0;
  int32_t pellets = 0;
  int32_t firesound = 0;
  int32_t hitsound = 0;
  int32_t muzzleangle = 0;
  int32_t muzzledist = 0;
  std::array<double, 2> reloading{};
  double reloadtime = 0;
  double range = 0;
  int32_t spread = 0;
  int32_t sparks = 0;
  int32_t pierce = 0;
  int32_t substeps = 0;
};

// The entries of the weapon table by name: the shop items 0 .. 12 in shop
// order, and the shrapnel of explosions, never offered in the shop.
namespace item {
constexpr int32_t shrapnel = -1;    // "pistoolia"
constexpr int32_t valmis = 0;       // owning it means the player is ready
constexpr int32_t pistooli = 1;     // the last one is never sold
constexpr int32_t minigun = 2;
constexpr int32_t sinko = 3;
constexpr int32_t sotilas = 4;      // the hired fighter
constexpr int32_t haulikko = 5;     // what a fighter carries
constexpr int32_t moottori = 6;     // engine tuning
constexpr int32_t tk7 = 7;
constexpr int32_t amiina = 8;       // dropped behind the bike
constexpr int32_t nitrobensa = 9;   // burnt for speed
constexpr int32_t liekkari = 10;
constexpr int32_t ittykki = 11;
constexpr int32_t porakivaari = 12;
}  // namespace item

// Entries -1 .. 12: 0 .. 12 are the shop items in shop order, -1 is the
// shrapnel, never offered in the shop.
struct WeaponTable {
  static constexpr int first = item::shrapnel;
  static constexpr int last = item::porakivaari;
  static constexpr int shopfirst = item::valmis;
  static constexpr int shopitems = last - shopfirst + 1;  // 13
  static constexpr int entries = last - first + 1;       // 14
  std::array<Weapon, entries> e;

  Weapon& operator[](int i) {
    assert(i >= first && i <= last);
    return e[i - first];
  }
  const Weapon& operator[](int i) const {
    assert(i >= first && i <= last);
    return e[i - first];
  }
};

// The shop items' price factors, item 0 first.
using PriceFactors = std::array<double, WeaponTable::shopitems>;
