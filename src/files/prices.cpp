/*
 * Keeps the shop's price factors in the weapon table in step with a text file of one number per
 * line. luehinta loads the factors but leaves the prices alone, so setprices must run before a
 * price is used; usepricefactors and savehinta do that themselves. Reading and saving share
 * g.pricefile: its `written` text is what the file is believed to hold, and savehinta compares it
 * with a freshly built hintatext, so calling it often costs no disk write while the factors stay
 * the same. Factors marked as borrowed are priced but not written by the one-argument savehinta.
 */
#include "files/prices.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <vector>

#include "draw/rotate.h"
#include "files/paths.h"
#include "files/savefile.h"
#include "state/game.h"

namespace fs = std::filesystem;

namespace {

const char* const kFileName = "data.dat";
constexpr int kItems = WeaponTable::shopitems;

double clampFactor(double v) { return std::clamp(v, kLowestPriceFactor, kHighestPriceFactor); }

// One real at the start of a line, after blanks; the rest of the line is
// ignored. False when the line holds no decimal number.
bool readReal(const std::string& line, double& out) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  bool neg = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
    neg = line[i] == '-';
    ++i;
  }
  // A digit, or a point with a digit after it, is demanded because from_chars also accepts "inf"
  // and "nan": ".5" passes, "-inf" and "." do not.
  const bool digit = i < line.size() && line[i] >= '0' && line[i] <= '9';
  const bool point = i + 1 < line.size() && line[i] == '.' && line[i + 1] >= '0' && line[i + 1] <= '9';
  if (!digit && !point) return false;
  double v = 0;
  const auto r = std::from_chars(line.data() + i, line.data() + line.size(), v, std::chars_format::general);
  // A number beyond a double's range, such as 1e999, lands here and counts as no number; out keeps
  // its old value.
  if (r.ec != std::errc()) return false;
  out = neg ? -v : v;
  return true;
}

std::vector<std::string> splitLines(const std::string& s) {
  std::vector<std::string> lines;
  std::string cur;
  for (size_t i = 0; i < s.size(); ++i) {
    // CR, LF and the pair CR LF each end one line. Blank lines are kept, since the line's position
    // picks the item: "a\r\n\r\nb" gives "a", "" and "b".
    if (s[i] == '\r' || s[i] == '\n') {
      lines.push_back(cur);
      cur.clear();
      if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      cur += s[i];
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

}  // namespace

fs::path priceFile() { return findGameFile(kFileName).value_or(userFile(kFileName)); }

fs::path priceSaveFile() { return userFile(kFileName); }

std::string hintaluku(double v) {
  // printf gives "1.25000000000000E+00"; the file's exponent has four digits.
  char buf[64];
  // The sign is taken off and a blank or minus put back below, so both signs give the same width:
  // 1 + 16 + 2 + 4 = 23 characters.
  std::snprintf(buf, sizeof buf, "%.14E", v < 0 ? -v : v);
  std::string s = buf;
  const size_t e = s.find('E');
  if (e == std::string::npos) return s;  // not a finite number
  const std::string mant = s.substr(0, e);
  const char sign = s[e + 1];
  std::string exp = s.substr(e + 2);
  while (exp.size() < 4) exp = "0" + exp;
  return std::string(v < 0 ? "-" : " ") + mant + "E" + sign + exp;
}

std::string hintatext(const WeaponTable& w) {
  std::string out;
  for (int i = 0; i < kItems; ++i) {
    out += hintaluku(w[i].pricefactor);
    out += "\r\n";
  }
  return out;
}

void luehinta(Game& g) { luehinta(g, priceFile()); }

void luehinta(Game& g, const fs::path& file) {
  std::string err;
  bool missing = false;
  const std::optional<std::string> bytes = readFileWhole(file, err, missing);
  // The raw bytes are kept, so a file whose numbers are right but spelt differently, or clamped
  // below, is rewritten by the next save.
  g.pricefile.written = bytes.value_or("");
  g.pricefile.failing = false;
  const std::vector<std::string> lines = splitLines(bytes.value_or(""));
  std::vector<int> bad;
  for (int i = 0; i < kItems; ++i) {
    double v = 1.0;
    if (!bytes || i >= static_cast<int>(lines.size()) || !readReal(lines[i], v)) {
      v = 1.0;
      bad.push_back(i);
    }
    g.weapons[i].pricefactor = clampFactor(v);
  }
  if (bad.empty()) return;
  std::cerr << "zarvo: " << file.string() << ": ";
  if (!bytes) {
    std::cerr << err << "; every price factor is 1.0";
  } else {
    std::cerr << "no number on line";
    if (bad.size() > 1) std::cerr << "s";
    for (size_t k = 0; k < bad.size(); ++k) std::cerr << (k ? ", " : " ") << bad[k] + 1;
    std::cerr << " of " << kItems << "; price factor 1.0 used there";
  }
  std::cerr << "; the file is written whole in the shop\n";
  // The next save must write, whatever the factors are then.
  g.pricefile.written.clear();
}

void setprices(WeaponTable& w) {
  // A base price of 250 with factor 1.25 gives 312.5, which becomes 312.
  for (int i = 0; i < kItems; ++i) w[i].price = rnd(w[i].baseprice * w[i].pricefactor);
}

void setprices(Game& g) { setprices(g.weapons); }

PriceFactors pricefactors(const WeaponTable& w) {
  PriceFactors f{};
  for (int i = 0; i < kItems; ++i) f[i] = w[i].pricefactor;
  return f;
}

void usepricefactors(Game& g, const PriceFactors& f, bool borrowed) {
  for (int i = 0; i < kItems; ++i) g.weapons[i].pricefactor = f[i];
  g.pricefile.borrowed = borrowed;
  setprices(g);
}

void savehinta(Game& g) {
  // Another machine's factors (a network war's host's): this machine's own
  // file keeps its own.
  if (g.pricefile.borrowed) {
    for (int i = 0; i < kItems; ++i) g.weapons[i].pricefactor = clampFactor(g.weapons[i].pricefactor);
    setprices(g.weapons);
    return;
  }
  savehinta(g, priceSaveFile());
}

void savehinta(Game& g, const fs::path& file) {
  for (int i = 0; i < kItems; ++i) g.weapons[i].pricefactor = clampFactor(g.weapons[i].pricefactor);
  setprices(g.weapons);
  std::string text = hintatext(g.weapons);
  if (text == g.pricefile.written) return;
  std::string err;
  if (saveFileWhole(file, text, false, err)) {
    // Set only after a successful write: a failed one leaves the old text, so the comparison above
    // differs again and the next call retries.
    g.pricefile.written = std::move(text);
    g.pricefile.failing = false;
    return;
  }
  // Tried again next frame; told once.
  if (!g.pricefile.failing) std::cerr << "zarvo: " << file.string() << ": prices not saved: " << err << "\n";
  g.pricefile.failing = true;
}
