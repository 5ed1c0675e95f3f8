// The game's modes and kinds as types: the screen, the menu page, the match
// type, a person's side and a shop item's category. Each has one table of
// the game's own names, used wherever a mode is written out or read back
// (the state JSON, the overlay, the replay files, the network start record).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

// The top-level mode: which screen the frame draws and whose keys count.
enum class ScreenMode : uint8_t { menu, help, viritys, peli, paussi, loppu, editori };

// The page within the menus and the editor.
enum class MenuPage : uint8_t { pää, jengit, kysely, asetus, tietoa, esc, kysymys, tallenna, talot, näppäimet };

// The war's match type; `none` until the first war starts (the editor then
// reads levels as a deathmatch does).
enum class MatchType : uint8_t { none, deathmatch, kilpa, teurastus };

// Whose a person is: a fighter hired by player 0 or 1, or a pedestrian.
enum class Side : uint8_t { player0, player1, tavan };

// What a shop item is: a gun, the hired fighter, engine tuning, or "valmis".
enum class Category : uint8_t { ase, persoona, viritys, loppu };

// What each is called, and its names in the order of the enumerators.
template <class E>
struct NameTable;
template <>
struct NameTable<ScreenMode> {
  static constexpr std::string_view what = "screen mode";
  static constexpr std::array<std::string_view, 7> names{"menu", "help", "viritys", "peli", "paussi", "loppu", "editori"};
};
template <>
struct NameTable<MenuPage> {
  static constexpr std::string_view what = "menu page";
  static constexpr std::array<std::string_view, 10> names{"pää",     "jengit",  "kysely",   "asetus", "tietoa",
                                                          "esc",     "kysymys", "tallenna", "talot",  "näppäimet"};
};
template <>
struct NameTable<MatchType> {
  static constexpr std::string_view what = "match type";
  static constexpr std::array<std::string_view, 4> names{"", "deathmatch", "kilpa", "teurastus"};
};
template <>
struct NameTable<Side> {
  static constexpr std::string_view what = "side";
  static constexpr std::array<std::string_view, 3> names{"0", "1", "tavan"};
};
template <>
struct NameTable<Category> {
  static constexpr std::string_view what = "category";
  static constexpr std::array<std::string_view, 4> names{"ase", "persoona", "viritys", "loppu"};
};
static_assert(NameTable<ScreenMode>::names.size() == size_t(ScreenMode::editori) + 1);
static_assert(NameTable<MenuPage>::names.size() == size_t(MenuPage::näppäimet) + 1);
static_assert(NameTable<MatchType>::names.size() == size_t(MatchType::teurastus) + 1);
static_assert(NameTable<Side>::names.size() == size_t(Side::tavan) + 1);
static_assert(NameTable<Category>::names.size() == size_t(Category::loppu) + 1);

template <class E>
constexpr std::string_view name(E e) {
  return NameTable<E>::names[static_cast<size_t>(e)];
}

// The value of a name; nothing for a name the table does not hold.
template <class E>
constexpr std::optional<E> named(std::string_view s) {
  const auto& names = NameTable<E>::names;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == s) return static_cast<E>(i);
  return std::nullopt;
}

// The side of the fighters player p hires.
constexpr Side hiredby(int p) { return p == 1 ? Side::player1 : Side::player0; }

// Written by name, so a failed test shows "peli" rather than a number.
inline std::ostream& operator<<(std::ostream& os, ScreenMode v) { return os << name(v); }
inline std::ostream& operator<<(std::ostream& os, MenuPage v) { return os << name(v); }
inline std::ostream& operator<<(std::ostream& os, MatchType v) { return os << name(v); }
inline std::ostream& operator<<(std::ostream& os, Side v) { return os << name(v); }
inline std::ostream& operator<<(std::ostream& os, Category v) { return os << name(v); }
