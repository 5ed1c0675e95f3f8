// Starting a war from the driver: the command-line forms and the set-up the
// war page would make, straight into the first match.
#include <stdexcept>

#include "controls/computer.h"
#include "files/paths.h"
#include "frontends/headless/headless.h"
#include "screens/war/startwar.h"
#include "world/level.h"

namespace {

[[noreturn]] void bad(const std::string& arg, const std::string& why) {
  throw std::runtime_error("'" + arg + "': " + why);
}

// At most six digits, so std::stoi on an accepted string can neither overflow nor throw; "", "-1"
// and "+3" all fail.
bool digits(const std::string& s) {
  return !s.empty() && s.size() <= 6 && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

// Fills order only once the entire argument has passed, so a throw leaves it as it was.
// "kilpa:a,b" splits into the type "kilpa" and the levels "a" and "b"; whether such levels exist
// is left to prepareWar.
void parseWarArg(const std::string& arg, WarOrder& order) {
  const size_t colon = arg.find(':');
  if (colon == std::string::npos) bad(arg, "wants TYPE:LEVEL[,LEVEL...]");
  const std::string type = arg.substr(0, colon);
  const std::optional<MatchType> m = named<MatchType>(type);
  if (!m || *m == MatchType::none) bad(arg, "the match type is deathmatch, kilpa or teurastus, not '" + type + "'");
  std::vector<std::string> levels;
  size_t at = colon + 1;
  while (true) {
    const size_t comma = arg.find(',', at);
    // Without a further comma the rest of the string is the last name. "a,,b" and a trailing comma
    // both give an empty name, which is refused.
    const std::string name = arg.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    if (name.empty()) bad(arg, "a level name is missing");
    levels.push_back(name);
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  if (levels.size() > static_cast<size_t>(kMaxWarLevels))
    bad(arg, "a war has at most " + std::to_string(kMaxWarLevels) + " levels");
  order.matchtype = *m;
  order.levels = std::move(levels);
}

// "1:3=50" has its colon at 1 and its equals sign at 3, giving player 1, item 3, count 50.
StockOrder parseStockArg(const std::string& arg) {
  const size_t colon = arg.find(':'), eq = arg.find('=');
  if (colon == std::string::npos || eq == std::string::npos || eq < colon)
    bad(arg, "wants PLAYER:ITEM=COUNT");
  const std::string p = arg.substr(0, colon), i = arg.substr(colon + 1, eq - colon - 1),
                    c = arg.substr(eq + 1);
  if (p != "0" && p != "1") bad(arg, "the player is 0 or 1");
  // digits() runs first, so std::stoi sees nothing but a short number. Item 0 gets through here;
  // prepareWar sets the lower limit, WeaponTable::shopfirst.
  if (!digits(i) || std::stoi(i) > WeaponTable::last) bad(arg, "the item is 0 to 12");
  if (!digits(c)) bad(arg, "the count is a whole number 0 to 999999");
  return StockOrder{std::stoi(p), std::stoi(i), std::stoi(c)};
}

// With no colon, substr takes the entire argument as the player, and the strength keeps the value
// ComputerOrder starts with.
ComputerOrder parseComputerArg(const std::string& arg) {
  const size_t colon = arg.find(':');
  const std::string p = arg.substr(0, colon);
  if (p != "0" && p != "1") bad(arg, "the player is 0 or 1");
  ComputerOrder o;
  o.player = std::stoi(p);
  if (colon != std::string::npos && !strengthbyname(arg.substr(colon + 1), o.strength))
    bad(arg, "the strength is helppo, normaali, vaikea or mukautuva, not '" + arg.substr(colon + 1) + "'");
  return o;
}

// A bad order throws out of prepareWar; false means that passshop failed, after the war had
// already been set up.
bool HeadlessDriver::startWar(const WarOrder& order) {
  prepareWar(order);
  Game& g = *game_;
  if (order.shop) {
    openshop(g);
    return true;
  }
  if (!passshop(g)) return false;
  replayframeend(g);  // the map was built between frames
  shopless_ = true;
  return true;
}

// Checks the match type, levels and stock before startwar touches the game, so a refused order
// changes nothing. runNetWar calls this directly and catches the throw to cancel the session.
void HeadlessDriver::prepareWar(const WarOrder& order) {
  Game& g = *game_;
  if (order.matchtype == MatchType::none) throw std::runtime_error("no match type");
  if (order.levels.empty() || order.levels.size() > static_cast<size_t>(kMaxWarLevels))
    throw std::runtime_error("a war has 1 to " + std::to_string(kMaxWarLevels) + " levels");
  // The levels by name, as the set-up page's level buttons would add them.
  std::vector<int32_t> picked;
  for (const std::string& name : order.levels) {
    // Just the asked name is folded, so it matches a level name held in the form foldCase yields.
    const std::string want = foldCase(name);
    int32_t found = -1;
    // lastlevel is itself a valid index, hence the <=. The first match ends the search, and a
    // level named twice in the order is picked twice.
    for (int32_t k = 0; k <= g.lvl.lastlevel && found < 0; ++k)
      if (g.lvl.levelnames[k] == want) found = k;
    if (found < 0) {
      std::string list;
      for (int32_t k = 0; k <= g.lvl.lastlevel; ++k)
        list += (k ? ", " : "") + g.lvl.levelnames[k];
      throw std::runtime_error("no level '" + name + "' in kentät (there are: " + list + ")");
    }
    picked.push_back(found);
  }
  for (const StockOrder& s : order.stock)
    if (s.player < 0 || s.player > 1 || s.item < WeaponTable::shopfirst || s.item > WeaponTable::last || s.count < 0)
      throw std::runtime_error("bad stock order");

  startwar(g, order.matchtype, picked);
  // Done after startwar so that the order's counts are the ones that stand. They replace the stock
  // rather than add to it; of two orders for the same player and item, the later wins.
  for (const StockOrder& s : order.stock) g.weapons[s.item].stock[s.player] = s.count;
}
