#include "world/level.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "files/level_file.h"
#include "files/paths.h"
#include "files/savefile.h"
#include "lang/tr.h"
#include "state/game.h"

namespace fs = std::filesystem;

namespace {

const char* const kFolder = "kentät";
// A level is a few tens of kilobytes; anything this large is not a level.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

std::string shownName(const std::string& name) { return std::string(kFolder) + "/" + name + ".sce"; }

// Tells the player (stderr now, the menus later) and keeps the reason.
bool fail(Game& g, const std::string& message) {
  g.lvl.lastError = message;
  std::fprintf(stderr, "zarvo: %s\n", shown(message).c_str());
  return false;
}

bool readWhole(const fs::path& p, std::string& out) {
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return false;
  const std::uintmax_t size = fs::file_size(p, ec);
  if (ec || size > kMaxFileBytes) return false;
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

std::string levelNameProblem(const std::string& name) {
  if (name.empty()) return N_("nimi puuttuu");
  for (unsigned char c : name) {
    if (c == '/' || c == '\\') return N_("nimessä ei saa olla kauttaviivaa");
    if (c < 0x20 || c == 0x7F) return N_("nimessä ei saa olla ohjausmerkkejä");
  }
  if (name.find("..") != std::string::npos) return N_("nimessä ei saa olla kahta pistettä peräkkäin");
  return {};
}

bool luemap(Game& g, const std::string& name) {
  const std::string shown = shownName(name);
  if (const std::string bad = levelNameProblem(name); !bad.empty()) return fail(g, fill(N_("{1} {2}"), {shown, bad}));
  std::string text;
  if (g.replay.levelgiven) {
    // A replay brings the level it was recorded on.
    text = g.replay.leveltext;
  } else if (const auto sent = g.lvl.sent.find(name); sent != g.lvl.sent.end()) {
    // In a network war the levels are the host's, sent at the war's start.
    text = sent->second;
  } else {
    const auto found = findGameFile(std::string(kFolder) + "\\" + name + ".sce");
    if (!found) return fail(g, fill(N_("{1} tiedostoa ei löydy"), {shown}));
    if (!readWhole(*found, text)) return fail(g, fill(N_("{1} tiedostoa ei voi lukea"), {shown}));
  }

  // Read into a copy: a broken file leaves the level in memory untouched.
  LevelState next = g.lvl;
  int line = 0;
  std::string why;
  if (!readLevelText(text, g.app.matchtype, next, line, why))
    return fail(g, fill(N_("{1} rivi {2} {3}"), {shown, std::to_string(line), why}));
  next.lastError.clear();
  g.lvl = std::move(next);
  g.t.nhenki = g.lvl.lastperson;
  g.replay.loadedlevel = std::move(text);
  return true;
}

bool leveltext(const std::string& name, std::string& text) {
  if (!levelNameProblem(name).empty()) return false;
  const auto found = findGameFile(std::string(kFolder) + "\\" + name + ".sce");
  return found && readWhole(*found, text);
}

bool savemap(Game& g, const std::string& name) {
  const std::string shown = shownName(name);
  if (const std::string bad = levelNameProblem(name); !bad.empty()) return fail(g, shown + " " + bad);
  const LevelState& lv = g.lvl;
  if (lv.nhouse < 0 || lv.nhouse > kMaxHouse || lv.ngate < 0 || lv.ngate > kMaxGate)
    return fail(g, fill(N_("{1} kentässä on liikaa taloja tai portteja"), {shown}));

  // The player's levels go to his own folder, never over a shipped one.
  std::error_code ec;
  const fs::path dir = userFile(kFolder);
  if (!fs::is_directory(dir, ec)) fs::create_directory(dir, ec);
  if (!fs::is_directory(dir, ec)) return fail(g, fill(N_("{1} kansiota ei voi luoda"), {shown}));
  // Replace the file of that name whatever the case of its letters.
  fs::path target = dir / (name + ".sce");
  if (const auto old = findFileIn(gameFolders().home, std::string(kFolder) + "\\" + name + ".sce");
      old && fs::is_regular_file(*old, ec))
    target = *old;

  // Written beside the file, flushed to the disk and renamed over it.
  std::string err;
  int errnum = 0;
  if (!saveFileWhole(target, levelText(lv), true, err, &errnum)) {
    std::fprintf(stderr, "zarvo: %s\n", err.c_str());
    // Why, in words the font can show.
    const char* why = errnum == ENOSPC || errnum == EDQUOT                   ? N_("levy on täynnä")
                      : errnum == EACCES || errnum == EPERM || errnum == EROFS ? N_("ei kirjoitusoikeutta")
                                                                               : N_("kirjoitusvirhe");
    return fail(g, fill(N_("{1} tallennus epäonnistui - {2}"), {shown, why}));
  }
  g.lvl.lastError.clear();
  return true;
}

void removeleveltemps() {
  std::error_code ec;
  if (const auto dir = findGameFile(kFolder); dir && fs::is_directory(*dir, ec))
    removeStaleTemps(*dir, {"*.sce", ".tallennus.tmp"});
}

void luekent(Game& g) {
  LevelState& lv = g.lvl;
  std::vector<std::string> names;
  // The player's levels and the shipped ones, each name once.
  const GameFolders& where = gameFolders();
  std::vector<fs::path> roots{where.home};
  if (!where.same()) roots.push_back(where.data);
  for (const fs::path& root : roots) {
    std::error_code ec;
    const auto dir = findFileIn(root, kFolder);
    if (!dir || !fs::is_directory(*dir, ec)) continue;
    for (fs::directory_iterator it(*dir, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code fe;
      if (!it->is_regular_file(fe)) continue;
      std::string n = foldCase(it->path().filename().string());
      if (n.size() < 4 || n.compare(n.size() - 4, 4, ".sce") != 0) continue;
      n.erase(n.size() - 4);
      // The editor's template is not a level to play; names that could not
      // be loaded are not offered.
      if (n == "default" || !levelNameProblem(n).empty()) continue;
      names.push_back(std::move(n));
    }
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  if (names.size() > static_cast<size_t>(kLevelSlots)) names.resize(kLevelSlots);
  keepwarlevels(g, names);
  for (size_t k = 0; k < names.size(); ++k) lv.levelnames[k] = names[k];
  lv.lastlevel = static_cast<int32_t>(names.size()) - 1;
}

void keepwarlevels(Game& g, const std::vector<std::string>& names) {
  LevelState& lv = g.lvl;
  War& w = g.war;
  const auto oldname = [&](int32_t k) -> const std::string* {
    if (k < 0 || k > lv.lastlevel || k >= static_cast<int32_t>(lv.levelnames.size())) return nullptr;
    return &lv.levelnames[k];
  };
  // Nothing to do while the list stays as it was.
  bool same = static_cast<int32_t>(names.size()) == lv.lastlevel + 1;
  for (size_t k = 0; same && k < names.size(); ++k) same = *oldname(static_cast<int32_t>(k)) == names[k];
  if (same) return;
  std::string gone;
  int32_t kept = 0;
  for (int32_t i = 1; i <= w.warlen && i <= kMaxWarLevels; ++i) {
    const int32_t k = w.warlevels[i];
    const std::string* name = oldname(k);
    if (!name) {
      w.warlevels[++kept] = k;  // not a level of the list: as it was
      continue;
    }
    const auto at = std::find(names.begin(), names.end(), *name);
    if (at == names.end()) {
      gone += (gone.empty() ? "" : " ") + *name;
      continue;
    }
    w.warlevels[++kept] = static_cast<int32_t>(at - names.begin());
  }
  w.warlen = kept;
  if (!gone.empty()) w.menumessage = fill(N_("sodan kenttä poistui levyltä - {1}"), {gone});
}

void sendlevels(LevelState& lvl, const std::vector<std::pair<std::string, std::string>>& levels) {
  lvl.sent.clear();
  lvl.levelnames.fill("");
  for (size_t i = 0; i < levels.size() && i < lvl.levelnames.size(); ++i) {
    lvl.sent[levels[i].first] = levels[i].second;
    lvl.levelnames[i] = levels[i].first;
  }
  lvl.lastlevel = static_cast<int32_t>(std::min(levels.size(), lvl.levelnames.size())) - 1;
}
