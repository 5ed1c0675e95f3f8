#include "files/level_file.h"


#include "lang/tr.h"
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

void putInt(std::string& out, int32_t v) {
  out += std::to_string(v);
  out += "\r\n";
}
void putBool(std::string& out, bool v) { out += v ? "TRUE\r\n" : "FALSE\r\n"; }

// The lines of a text; CR LF, LF and CR all end a line.
std::vector<std::string_view> splitLines(const std::string& text) {
  // The views point into `text` and copy nothing, so the text must outlive the list.
  std::vector<std::string_view> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text.data() + start, i - start);
      // CR LF counts as one end: in "a\r\nb" the CR at 1 moves i to 2, and the next line starts at
      // 3.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  // A last line without a line end is kept, while a text that ends with one gives no extra empty
  // line.
  if (start < text.size()) lines.emplace_back(text.data() + start, text.size() - start);
  return lines;
}

// A decimal integer at the start of the line (blanks before it allowed);
// whatever follows a blank after it is ignored.
bool parseInt(std::string_view s, int32_t& v) {
  // `v` is written only on success. "12 x" gives 12, but "12x", a lone "-" and an empty line are
  // refused.
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  const size_t digits = i;
  int64_t n = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    n = n * 10 + (s[i] - '0');
    // Checked after each digit so that n cannot overflow however long the line is. 2147483648
    // itself passes here because -2147483648 is valid; without the minus the range check below
    // refuses it.
    if (n > 2147483648LL) return false;
    ++i;
  }
  if (i == digits) return false;
  if (i < s.size() && s[i] != ' ' && s[i] != '\t') return false;
  if (neg) n = -n;
  if (n > INT32_MAX || n < INT32_MIN) return false;
  v = static_cast<int32_t>(n);
  return true;
}

// Walks the lines of a level file, remembering where it is for messages.
struct Reader {
  // `next` is the 0-based index of the line to be read, while `line` stays on the one read last,
  // so a value refused after reading is reported at its own line.
  std::vector<std::string_view> lines;
  size_t next = 0;
  int line = 0;  // 1-based number of the line read last
  std::string why;

  bool text(std::string_view& out) {
    line = static_cast<int>(next) + 1;
    if (next >= lines.size()) {
      why = N_("tiedosto loppuu kesken");
      return false;
    }
    out = lines[next++];
    return true;
  }
  bool integer(int32_t& v) {
    std::string_view s;
    if (!text(s)) return false;
    if (!parseInt(s, v)) {
      why = N_("ei ole kokonaisluku");
      return false;
    }
    return true;
  }
  // Only the exact text "FALSE" is false.
  bool truth(bool& v) {
    std::string_view s;
    if (!text(s)) return false;
    v = s != "FALSE";
    return true;
  }
  bool fail(std::string reason) {
    why = std::move(reason);
    return false;
  }
};

std::string num(int32_t v) { return std::to_string(v); }

// Whether a coordinate lies within the margin around a map side.
bool onMap(int32_t v, int32_t side) { return v >= -kLevelMargin && v <= side + kLevelMargin; }

bool addPit(std::array<int32_t, kPitSlots>& xs, std::array<int32_t, kPitSlots>& ys, int32_t& n,
            const House& h) {
  // The count is also the next free index, so a full list is refused before anything is stored.
  if (n >= kPitSlots) return false;
  xs[n] = h.x;
  ys[n] = h.y;
  ++n;
  return true;
}

}  // namespace

std::string levelText(const LevelState& lv) {
  std::string out;
  putInt(out, lv.nhouse);
  putInt(out, lv.mapw);
  putInt(out, lv.maph);
  putInt(out, lv.lastperson);
  putInt(out, lv.katu);
  putInt(out, lv.ngate);
  // ngate and nhouse are the last index, not the number of entries, hence `<=` here and in the
  // reader. With ngate 1 and nhouse 0 the text has 6 + 2 * 5 + 7 = 23 lines.
  for (int32_t i = 0; i <= lv.ngate; ++i) {
    const Gate& gt = lv.gates[i];
    putInt(out, gt.x1);
    putInt(out, gt.x2);
    putInt(out, gt.y1);
    putInt(out, gt.y2);
    putInt(out, gt.id);
  }
  for (int32_t i = 0; i <= lv.nhouse; ++i) {
    const House& h = lv.houses[i];
    putInt(out, h.x);
    putInt(out, h.y);
    putInt(out, h.look);
    putBool(out, h.shadow);
    putBool(out, h.turned);
    putBool(out, h.ghost);
    putInt(out, h.turn);
  }
  return out;
}

namespace {

// The head of the file: the counts and the map's size.
bool readHead(Reader& r, LevelState& lv) {
  if (!r.integer(lv.nhouse)) return false;
  if (lv.nhouse < 0) return r.fail(fill(N_("talojen määrä {1} ei kelpaa"), {num(lv.nhouse)}));
  if (lv.nhouse > kMaxHouse) return r.fail(fill(N_("liikaa taloja {1} enintään {2}"), {num(lv.nhouse), num(kMaxHouse)}));
  if (!r.integer(lv.mapw)) return false;
  if (lv.mapw < 1 || lv.mapw > kMaxMapSide)
    return r.fail(fill(N_("kentän leveys {1} ei kelpaa (1 - {2})"), {num(lv.mapw), num(kMaxMapSide)}));
  if (!r.integer(lv.maph)) return false;
  if (lv.maph < 1 || lv.maph > kMaxMapSide)
    return r.fail(fill(N_("kentän korkeus {1} ei kelpaa (1 - {2})"), {num(lv.maph), num(kMaxMapSide)}));
  if (!r.integer(lv.lastperson)) return false;
  if (lv.lastperson < -1 || lv.lastperson > kMaxPerson)
    return r.fail(fill(N_("ihmisten määrä {1} ei kelpaa enintään {2}"), {num(lv.lastperson), num(kMaxPerson)}));
  if (!r.integer(lv.katu)) return false;
  if (!r.integer(lv.ngate)) return false;
  if (lv.ngate < 0) return r.fail(fill(N_("porttien määrä {1} ei kelpaa"), {num(lv.ngate)}));
  if (lv.ngate > kMaxGate) return r.fail(fill(N_("liikaa portteja {1} enintään {2}"), {num(lv.ngate), num(kMaxGate)}));
  return true;
}

// The race gates 0 .. ngate: both ends within the margin, and the id.
bool readGates(Reader& r, LevelState& lv) {
  for (int32_t i = 0; i <= lv.ngate; ++i) {
    Gate& gt = lv.gates[i];
    const auto coord = [&](int32_t& v, int32_t side, const char* what) {
      if (!r.integer(v)) return false;
      if (!onMap(v, side))
        return r.fail(fill(N_("portin {1} {2} on kaukana kentän ulkopuolella"), {what, num(v)}));
      return true;
    };
    if (!coord(gt.x1, lv.mapw, "x1") || !coord(gt.x2, lv.mapw, "x2") || !coord(gt.y1, lv.maph, "y1") ||
        !coord(gt.y2, lv.maph, "y2") || !r.integer(gt.id))
      return false;
  }
  return true;
}

// The pit marker h, into the pit lists of the match type: look 0 serves
// both players in a race, looks 1 and 2 are the players' own pits in the
// other match types. False when the lists are full.
bool addPits(LevelState& lv, const House& h, bool race) {
  if (race && h.look == 0) return addPit(lv.pit0x, lv.pit0y, lv.npit0, h) && addPit(lv.pit1x, lv.pit1y, lv.npit1, h);
  if (!race && h.look == 1) return addPit(lv.pit0x, lv.pit0y, lv.npit0, h);
  if (!race && h.look == 2) return addPit(lv.pit1x, lv.pit1y, lv.npit1, h);
  return true;
}

// The houses 0 .. nhouse, each within the margin and a look there is, with
// the pits they mark.
bool readHouses(Reader& r, LevelState& lv, bool race) {
  for (int32_t i = 0; i <= lv.nhouse; ++i) {
    House& h = lv.houses[i];
    if (!r.integer(h.x)) return false;
    if (!onMap(h.x, lv.mapw)) return r.fail(fill(N_("talon x {1} on kaukana kentän ulkopuolella"), {num(h.x)}));
    if (!r.integer(h.y)) return false;
    if (!onMap(h.y, lv.maph)) return r.fail(fill(N_("talon y {1} on kaukana kentän ulkopuolella"), {num(h.y)}));
    if (!r.integer(h.look)) return false;
    if (h.look < -1 || h.look > 38) return r.fail(fill(N_("talon kuvaa {1} ei ole"), {num(h.look)}));
    const int lookLine = r.line;
    if (!r.truth(h.shadow) || !r.truth(h.turned) || !r.truth(h.ghost) || !r.integer(h.turn)) return false;
    if (!addPits(lv, h, race)) {
      r.line = lookLine;
      return r.fail(fill(N_("liikaa varikkoja enintään {1}"), {num(kPitSlots)}));
    }
  }
  return true;
}

}  // namespace

bool readLevelText(const std::string& text, MatchType matchtype, LevelState& lv,
                   int& line, std::string& why) {
  Reader r;
  r.lines = splitLines(text);
  lv.npit0 = 0;
  lv.npit1 = 0;
  const bool ok = readHead(r, lv) && readGates(r, lv) && readHouses(r, lv, matchtype == MatchType::kilpa);
  line = r.line;
  why = r.why;
  return ok;
}
