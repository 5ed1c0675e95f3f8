// The tuning shop's trade: buying and selling the item under a player's
// cursor, moving the cursors, the players' readiness ("valmis") and leaving
// the shop for the match. The item grid's places are here too, for the
// shop's backdrop and its overlay.
#pragma once
#include <cstdint>

#include "gfx/surface.h"
#include "state/weapon.h"

struct Game;

constexpr int kShopItems = WeaponTable::shopitems;  // shop items 0 .. 12 of the weapon table
constexpr int kValmis = item::valmis;
constexpr int kPistooli = item::pistooli;

// Buys one unit of the item under player p's cursor when the player can
// pay for it and owns fewer than its maxstock; a purchase raises the item's
// price factor by 0 .. 0.099. Then, bought or not, when both players are
// ready the match starts (matsiin).
void osta(Game& g, int p);
// Sells one unit of the item under player p's cursor for half its price
// (truncated) and lowers its price factor by 0 .. 0.099; nothing happens
// when the player owns none or it is the player's only pistol. Selling
// "valmis" takes the readiness back and pays nothing.
void myy(Game& g, int p);

// Cursor moves: to the next item (12 wraps to 0), the previous one (0 wraps
// to 12), five items on (not past 12) and five back (not before 0).
void seuraava(Game& g, int p);
void edellinen(Game& g, int p);
void viisieteen(Game& g, int p);
void viisitaakse(Game& g, int p);

// Both players own "valmis".
bool valmiit(const Game& g);
// Leaves the shop: every price factor falls by 0 .. 0.0099 (a draw per
// item), then the next battle's map is built and the match is on
// (screenmode "peli"). When the map cannot be built the war has ended and
// the game is on the menus; the result is then false.
bool matsiin(Game& g);

// Where item i of player p's panel lies on the shop's 640 x 480 backdrop:
// three columns of items 0..4, 5..9 and 10..12, 50 pixels a row from a
// third of the height down; player 1's panel on the left, player 0's on
// the right.
struct ShopCell {
  int32_t x = 0, y = 0;
};
ShopCell shopcell(int p, int i);
// The band of the 640 x 480 backdrop that holds its title, which the shop
// draws over in the player's language.
constexpr Rect kShopTitle{120, 60, 520, 102};

// The shop block of the keyboard routine.
void shopkeys(Game& g);
// The tuning shop overlay.
void drawshop(Game& g);
