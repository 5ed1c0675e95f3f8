// The shop's price factors and their file "data.dat": 13 lines, the factor
// of shop item i on line i + 1, written in a 23-character scientific form.
#pragma once
#include <filesystem>
#include <string>

#include "state/prices.h"
#include "state/weapon.h"

struct Game;

// The price file read: the player's own in the home folder, else the one
// shipped in the data folder (found without regard to case).
std::filesystem::path priceFile();
// The price file written: always the player's own, in the home folder.
std::filesystem::path priceSaveFile();

// The range the price file's factors are kept in.
constexpr double kLowestPriceFactor = 0.5, kHighestPriceFactor = 1.5;

// Reads the 13 price factors, each clamped into 0.5 .. 1.5. A missing,
// short or unreadable file gives 1.0 for every factor not read and says so
// on stderr; the next save writes the file whole.
void luehinta(Game& g);
void luehinta(Game& g, const std::filesystem::path& file);
// Every shop item's price := its base price times its factor, rounded to
// the nearest (halves to even).
void setprices(WeaponTable& w);
void setprices(Game& g);
// The factors in use, and the factors put in use with their prices;
// borrowed: another machine's, which the shop does not save.
PriceFactors pricefactors(const WeaponTable& w);
void usepricefactors(Game& g, const PriceFactors& f, bool borrowed);
// Clamps the factors into 0.5 .. 1.5, sets the prices and saves the factors
// when their text differs from the file's (replacing the file whole).
void savehinta(Game& g);
void savehinta(Game& g, const std::filesystem::path& file);

// A factor as the file holds it: " 1.25000000000000E+0000".
std::string hintaluku(double v);
// The whole file text for the factors of items 0 .. 12.
std::string hintatext(const WeaponTable& w);
