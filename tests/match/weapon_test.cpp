// The weapon table's starting values, checked where a slip would change the
// game: the odd entries (shrapnel, nitro, mine, flame thrower, drill rifle,
// the hired fighter) and the shop order.
#include <gtest/gtest.h>

#include "match/weapons/weapon.h"

TEST(WeaponTable, HoldsTheShopItemsInShopOrderAndTheShrapnelAtMinusOne) {
  WeaponTable w;
  fillweapons(w);
  const char* names[] = {"pistoolia", "valmis", "pistooli", "minigun", "sinko",
                         "sotilas", "haulikko", "moottori", "tk-7", "a-miina",
                         "nitrobensa", "liekkari", "it-tykki", "porakivääri"};
  using enum Category;
  const Category categories[] = {ase, loppu, ase, ase, ase, persoona, ase, viritys, ase, ase, ase, ase, ase, ase};
  const int32_t prices[] = {2000, 0, 50, 500, 400, 200, 200, 100, 300, 150, 150, 500, 400, 400};
  const int32_t icons[] = {2, 8, 2, 1, 0, 3, 5, 6, 4, 7, 9, 10, 11, 12};
  for (int i = -1; i <= 12; ++i) {
    const size_t k = static_cast<size_t>(i + 1);
    EXPECT_EQ(w[i].name, names[k]) << i;
    EXPECT_EQ(w[i].category, categories[k]) << i;
    EXPECT_EQ(w[i].baseprice, prices[k]) << i;
    EXPECT_EQ(w[i].icon, icons[k]) << i;
    EXPECT_EQ(w[i].substeps, 0) << i;
  }
}

TEST(WeaponTable, TheShrapnelIsThePistolWithAnotherNameAndPrice) {
  WeaponTable w;
  fillweapons(w);
  const Weapon& s = w[-1];
  const Weapon& p = w[1];
  EXPECT_EQ(s.baseprice, 2000);
  EXPECT_EQ(p.baseprice, 50);
  EXPECT_EQ(std::tie(s.maxstock, s.magazine, s.firerate, s.speed, s.spread, s.muzzledist, s.recoil,
                     s.sprite, s.firesound, s.blast, s.sparks, s.corpse, s.hitsound),
            std::tie(p.maxstock, p.magazine, p.firerate, p.speed, p.spread, p.muzzledist, p.recoil,
                     p.sprite, p.firesound, p.blast, p.sparks, p.corpse, p.hitsound));
  EXPECT_EQ(s.damage, 3);  // a shrapnel piece is weaker than a pistol shot
  EXPECT_EQ(p.damage, 10);
  EXPECT_EQ(s.reloadtime, 1);
  EXPECT_EQ(s.range, 999);
}

TEST(WeaponTable, TheSpecialEntriesHaveTheirOddValues) {
  WeaponTable w;
  fillweapons(w);
  // valmis: one unit, free.
  EXPECT_EQ(w[0].maxstock, 1);
  EXPECT_EQ(w[0].magazine, 8);
  EXPECT_EQ(w[0].reloadtime, 15);
  // minigun: fast fire, a long magazine, half the reload time.
  EXPECT_EQ(w[2].firerate, 10000);
  EXPECT_EQ(w[2].magazine, 150);
  EXPECT_EQ(w[2].reloadtime, 0.5);
  EXPECT_EQ(w[2].firesound, 12);
  // sinko: a large explosion and a thick trail.
  EXPECT_EQ(w[3].damage, 35);
  EXPECT_EQ(w[3].blast, 1);
  EXPECT_EQ(w[3].trail, 2);
  EXPECT_EQ(w[3].magazine, 2);
  EXPECT_EQ(w[3].reloadtime, 20);
  // sotilas: a hired fighter carrying entry 5, up to three of them.
  EXPECT_EQ(w[4].damage, 5);
  EXPECT_EQ(w[5].name, "haulikko");
  EXPECT_EQ(w[4].maxstock, 3);
  // haulikko: eleven pellets.
  EXPECT_EQ(w[5].pellets, 10);
  EXPECT_EQ(w[5].sprite, 2);
  // moottori: ten units of tuning.
  EXPECT_EQ(w[6].maxstock, 10);
  EXPECT_EQ(w[6].blast, 3);
  // a-miina: dropped behind the bike, still, short-lived.
  EXPECT_EQ(w[8].speed, 0);
  EXPECT_EQ(w[8].muzzleangle, 180);
  EXPECT_EQ(w[8].muzzledist, 10);
  EXPECT_EQ(w[8].range, 20);
  EXPECT_EQ(w[8].maxstock, 1);
  EXPECT_EQ(w[8].firesound, 23);
  // nitrobensa: a forward push that costs health, its shot gone at once.
  EXPECT_EQ(w[9].damage, -10);
  EXPECT_EQ(w[9].recoil, -1000);
  EXPECT_EQ(w[9].speed, 10000000);
  EXPECT_EQ(w[9].muzzleangle, 180);
  // liekkari: wide, short, no sparks, its own corpse and sound.
  EXPECT_EQ(w[10].firerate, 1500);
  EXPECT_EQ(w[10].spread, 7);
  EXPECT_EQ(w[10].muzzledist, 35);
  EXPECT_EQ(w[10].range, 55);
  EXPECT_EQ(w[10].recoil, 1);
  EXPECT_EQ(w[10].sprite, 4);
  EXPECT_EQ(w[10].sparks, 0);
  EXPECT_EQ(w[10].corpse, 2);
  EXPECT_EQ(w[10].hitsound, 22);
  // it-tykki: a medium explosion at short range with a trail.
  EXPECT_EQ(w[11].blast, 2);
  EXPECT_EQ(w[11].trail, 1);
  EXPECT_EQ(w[11].range, 50);
  EXPECT_EQ(w[11].damage, 30);
  // porakivääri: the only piercing entry, 800 per second of contact.
  for (int i = -1; i <= 12; ++i) EXPECT_EQ(w[i].pierce, i == 12 ? 1 : 0) << i;
  EXPECT_EQ(w[12].damage, 800);
  EXPECT_EQ(w[12].magazine, 28);
  EXPECT_EQ(w[12].reloadtime, 4);
}

TEST(WeaponTable, FillingStartsStockAmmoAndReloadsAtZero) {
  WeaponTable w;
  fillweapons(w);
  w[1].stock = {1, 2};
  w[2].ammo = {5, 6};
  w[3].reloading = {7, 8};
  w[4].pricefactor = 1.3;
  fillweapons(w);
  EXPECT_EQ(w[1].stock, (std::array<int32_t, 2>{0, 0}));
  EXPECT_EQ(w[2].ammo, (std::array<double, 2>{0, 0}));
  EXPECT_EQ(w[3].reloading, (std::array<double, 2>{0, 0}));
  EXPECT_EQ(w[4].pricefactor, 1.0);
  EXPECT_EQ(w[4].price, 200);
}
