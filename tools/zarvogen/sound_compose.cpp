/*
 * Turns chord names and a key into timed note events and writes them onto the channels of a Score.
 * Chord names are parsed into a root and semitone offsets, and chordScale merges the key with the
 * current chord to settle which notes a line may step through. The melody, harmony, arpeggio and
 * bass builders only return lists of Ev, harmonize working from a finished tune; put then copies
 * such a list to one channel. Drum bars and held chords go straight into the Score. swing and
 * holdChord read cells already there, so earlier notes must be written first.
 */
#include "sound_compose.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace gen::music {

using synth::Rng;

namespace {
// The second modulo keeps negative input in 0 to 11: -1 gives 11, which chordScale relies on when
// it looks below C.
int pc(int midi) { return ((midi % 12) + 12) % 12; }

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// Notes that sound well over a chord: the key's scale with the chord's own
// tones put in (a raised seventh replaces its neighbours), minus the notes a
// semitone above a chord tone.
std::array<bool, 12> chordScale(const Key& key, const Chord& c) {
  // In A minor over E7, the chord tone G# is foreign to the key, so G and A are cleared. The last
  // loop then clears the notes just above the chord tones, F and C among them, leaving E, G#, B
  // and D.
  std::array<bool, 12> s{};
  for (int i = 0; i < 12; ++i) s[i] = key.has(i);
  std::array<bool, 12> tone{};
  for (int t : c.tones) tone[pc(c.root + t)] = true;
  for (int i = 0; i < 12; ++i)
    if (tone[i] && !s[i]) {
      s[pc(i - 1)] = false;
      s[pc(i + 1)] = false;
    }
  // Runs after the clearing above because two chord tones can be neighbours, and one may just have
  // been cleared on behalf of the other.
  for (int i = 0; i < 12; ++i)
    if (tone[i]) s[i] = true;
  // A semitone above is kept when it is a chord tone itself, as with the seventh and root of a
  // maj7 chord.
  for (int i = 0; i < 12; ++i)
    if (tone[i] && !tone[pc(i + 1)]) s[pc(i + 1)] = false;
  return s;
}

// Zero steps return the note untouched even when it is off the scale; otherwise the first step
// lands on the next scale note in that direction. At least one entry of s must be true or the
// inner loop never ends. No range is applied here.
int moveIn(const std::array<bool, 12>& s, int midi, int steps) {
  int dir = steps < 0 ? -1 : 1;
  for (int n = 0; n < std::abs(steps); ++n) {
    midi += dir;
    while (!s[pc(midi)]) midi += dir;
  }
  return midi;
}

// Position of a note on the key's scale (counting scale notes from 0).
int degreeOf(const Key& key, int midi) {
  // Counts scale notes strictly below midi, so an off-scale note shares the degree of the scale
  // note above it: in C major both 61 and 62 give 36, and noteOfDegree(36) gives 62.
  int d = 0;
  for (int m = 0; m < midi; ++m)
    if (key.has(m)) ++d;
  return d;
}
int noteOfDegree(const Key& key, int degree) {
  int d = 0;
  for (int m = 0; m < 128; ++m) {
    if (key.has(m)) {
      if (d == degree) return m;
      ++d;
    }
  }
  // Reached when no note from 0 to 127 has the requested degree.
  return 127;
}
}  // namespace

bool Chord::has(int midi) const {
  for (int t : tones)
    if (pc(root + t) == pc(midi)) return true;
  return false;
}

Chord chordOf(const std::string& name) {
  static const std::map<char, int> letters = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                              {'G', 7}, {'A', 9}, {'B', 11}};
  // The order of the tones matters: voicing treats index 2 as the fifth it may drop, and bassLine
  // takes index 1 as the third.
  static const std::map<std::string, std::vector<int>> kinds = {
      {"", {0, 4, 7}},         {"m", {0, 3, 7}},      {"7", {0, 4, 7, 10}},
      {"m7", {0, 3, 7, 10}},   {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}},
      {"sus4", {0, 5, 7}},     {"5", {0, 7}},         {"6", {0, 4, 7, 9}},
      {"m6", {0, 3, 7, 9}}};
  if (name.empty() || !letters.count(name[0])) throw std::logic_error("bad chord " + name);
  Chord c;
  c.root = letters.at(name[0]);
  // Whatever follows the letter and one optional accidental must match a kind exactly. "F#m7"
  // gives root 6 with {0, 3, 7, 10}, and "Cb" wraps round to root 11.
  size_t i = 1;
  if (i < name.size() && name[i] == '#') c.root = pc(c.root + 1), ++i;
  else if (i < name.size() && name[i] == 'b') c.root = pc(c.root - 1), ++i;
  auto kind = kinds.find(name.substr(i));
  if (kind == kinds.end()) throw std::logic_error("bad chord " + name);
  c.tones = kind->second;
  return c;
}

std::vector<Chord> progression(const std::string& names) {
  std::vector<Chord> out;
  size_t i = 0;
  while (i < names.size()) {
    while (i < names.size() && names[i] == ' ') ++i;
    size_t j = i;
    while (j < names.size() && names[j] != ' ') ++j;
    // Trailing spaces leave i and j equal at the end of the string; without this test chordOf
    // would get an empty name and throw.
    if (j > i) out.push_back(chordOf(names.substr(i, j - i)));
    i = j;
  }
  return out;
}

bool Key::has(int midi) const {
  // For A minor (tonic 9) note 60 gives pc(51) = 3, which is in kMinor, so C belongs to the key.
  int d = pc(midi - tonic);
  const int* s = minor ? kMinor : kMajor;
  for (int i = 0; i < 7; ++i)
    if (s[i] == d) return true;
  return false;
}

int Key::move(int midi, int steps) const {
  // An off-scale note is counted as the scale note above it, so moving 61 by zero steps in C major
  // gives 62.
  return noteOfDegree(*this, degreeOf(*this, midi) + steps);
}

int nearestTone(const Chord& c, int target, int lo, int hi) {
  // The strict comparison makes the lower note win a tie: over a C chord, target 62 gives 60 and
  // not 64. With no chord tone in the range, the target itself is clamped into it.
  int best = -1;
  for (int m = lo; m <= hi; ++m)
    if (c.has(m) && (best < 0 || std::abs(m - target) < std::abs(best - target))) best = m;
  return best < 0 ? std::clamp(target, lo, hi) : best;
}

int rootIn(const Chord& c, int lo, int interval) {
  // The distance up from lo is 0 to 11, so with lo 40 a C root gives 40 + 8 = 48.
  int r = lo + pc(c.root - lo);
  return r + interval;
}

std::vector<int> voicing(const Chord& c, int count, int lo, int hi, const std::vector<int>& prev) {
  // Tries every ascending set of chord notes in the range and keeps the cheapest one that passes
  // the tests below. count must be at least 1.
  std::vector<int> cand;
  for (int m = lo; m <= hi; ++m)
    if (c.has(m)) cand.push_back(m);
  // Pitch classes that must sound: all, or all but the fifth when short.
  std::vector<int> need;
  // Asking for three notes of G7 drops the D and requires G, B and F.
  for (size_t i = 0; i < c.tones.size(); ++i)
    if (!(static_cast<int>(c.tones.size()) > count && i == 2)) need.push_back(pc(c.root + c.tones[i]));
  std::vector<int> best;
  double bestScore = 1e9;
  const int n = static_cast<int>(cand.size());
  std::vector<int> pick(count);
  // Walk every combination of `count` candidates in increasing order.
  std::vector<int> idx(count);
  for (int i = 0; i < count; ++i) idx[i] = i;
  // Too few chord notes in the range: all of them are returned, so the result can be shorter than
  // count.
  if (n < count) return cand;
  while (true) {
    for (int i = 0; i < count; ++i) pick[i] = cand[idx[i]];
    // Keeps the outer voices within 14 semitones of each other.
    bool ok = pick.back() - pick.front() <= 14;
    // Notes may double at different octaves only when more voices are wanted than the chord has
    // tones.
    const bool distinct = count <= static_cast<int>(c.tones.size());
    for (int i = 0; i < count && ok; ++i)
      for (int j = 0; j < i && ok; ++j) ok = !distinct || pc(pick[i]) != pc(pick[j]);
    for (size_t k = 0; k < need.size() && ok && static_cast<int>(need.size()) <= count; ++k) {
      bool found = false;
      for (int m : pick) found |= pc(m) == need[k];
      ok = found;
    }
    if (ok) {
      // With a previous voicing of the same size, the cost is the summed movement of each voice:
      // from {60, 64, 67} to {60, 65, 69} costs 0 + 1 + 2 = 3. Otherwise it is the distance from
      // the middle of the range.
      double score = 0;
      if (prev.size() == pick.size()) {
        for (int i = 0; i < count; ++i) score += std::abs(pick[i] - prev[i]);
      } else {
        for (int m : pick) score += std::abs(m - (lo + hi) / 2);
      }
      if (score < bestScore) bestScore = score, best = pick;
    }
    // Finds the rightmost index that can still grow, raises it and packs the rest behind it. With
    // n = 5 and count = 3, {0, 1, 4} is followed by {0, 2, 3}.
    int i = count - 1;
    while (i >= 0 && idx[i] == n - count + i) --i;
    if (i < 0) break;
    ++idx[i];
    for (int j = i + 1; j < count; ++j) idx[j] = idx[j - 1] + 1;
  }
  // When no set passes the tests, the lowest count candidates are used.
  return best.empty() ? std::vector<int>(cand.begin(), cand.begin() + count) : best;
}

std::vector<Ev> melody(Rng& rng, const Key& key, const std::vector<Chord>& bars,
                       const MelodyStyle& st, const std::string& form, int& last) {
  struct Motif {
    Rhythm rhythm;            // onsets within the two bars
    std::vector<int> degree;  // scale degrees relative to the first note
    // The opening pitch, kept so that a repeat starts near it and not near the note just played.
    int first = 0;
  };
  std::map<char, Motif> motifs;
  std::vector<Ev> out;
  const int bar = st.rowsPerBar;
  if (static_cast<int>(bars.size()) < 2 * static_cast<int>(form.size()))
    throw std::logic_error("melody form longer than its chords");
  // A negative last means there is no earlier note, so the line starts near the middle of the
  // range.
  int prev = last >= 0 ? last : nearestTone(bars[0], (st.lo + st.hi) / 2, st.lo, st.hi);
  int dir = 1;
  // Folds by octaves to keep the pitch class. The range must span at least 11 semitones for the
  // result to be sure to fit.
  auto keepInRange = [&](int n) {
    while (n > st.hi) n -= 12;
    while (n < st.lo) n += 12;
    return n;
  };
  for (size_t u = 0; u < form.size(); ++u) {
    const int base = static_cast<int>(u) * 2 * bar;
    const Chord* chords[2] = {&bars[2 * u], &bars[2 * u + 1]};
    auto chordAt = [&](int onset) -> const Chord& { return *chords[onset >= bar ? 1 : 0]; };
    const bool finalUnit = u + 1 == form.size();
    Motif* m;
    std::vector<int> notes;
    auto found = motifs.find(form[u]);
    if (found == motifs.end()) {
      Motif fresh;
      // Each bar draws its own rhythm; the second bar's onsets are shifted so that both share one
      // row count.
      for (int b = 0; b < 2; ++b)
        for (auto [on, len] : st.rhythms[rng.below(static_cast<int>(st.rhythms.size()))])
          fresh.rhythm.push_back({on + b * bar, len});
      // Heads for the middle of the range first, which leaves room to move.
      dir = prev < (st.lo + st.hi) / 2 ? 1 : -1;
      bool justLeapt = false;
      for (size_t i = 0; i < fresh.rhythm.size(); ++i) {
        auto [on, len] = fresh.rhythm[i];
        const Chord& c = chordAt(on);
        auto scale = chordScale(key, c);
        // With strongEvery 8, onsets 0 and 8 are strong, and so is a note of 8 rows starting at
        // row 4.
        bool strong = on % st.strongEvery == 0 || len >= st.strongEvery;
        int n;
        if (i == 0) {
          n = nearestTone(c, prev + rng.below(7) - 3, st.lo, st.hi);
        } else if (strong) {
          justLeapt = false;
          // A chord tone near the last note, by preference a small step away.
          static const double weight[8] = {0.15, 0.6, 1.0, 1.0, 0.9, 0.6, 0.3, 0.4};
          std::vector<std::pair<int, double>> pool;
          double total = 0;
          for (int d = -7; d <= 7; ++d) {
            int cand = prev + d;
            if (cand < st.lo || cand > st.hi || !c.has(cand)) continue;
            // Moving on in the current direction counts half as much again: with dir 1, four
            // semitones up weighs 1.35 and four down 0.9.
            double w = weight[std::abs(d)] * (d * dir > 0 ? 1.5 : 1.0);
            pool.push_back({cand, w});
            total += w;
          }
          // Fallback for an empty pool, or for rounding that leaves r at or above zero after the
          // last entry.
          n = pool.empty() ? nearestTone(c, prev, st.lo, st.hi) : pool.back().first;
          double r = rng.uni() * total;
          for (auto [cand, w] : pool) {
            if ((r -= w) < 0) {
              n = cand;
              break;
            }
          }
        } else {
          double r = rng.uni();
          // One draw decides: below 0.08 repeats the note, and with leap at 0.15 the span from
          // 0.08 to 0.23 leaps. The rest step.
          bool leap = r >= 0.08 && r < 0.08 + st.leap;
          if (justLeapt) {
            dir = -dir;  // fill the gap a leap leaves
            leap = false;
          } else if (rng.chance(0.3)) {
            dir = -dir;
          }
          // The range limits come last so that they override the random turns above.
          if (prev >= st.hi - 2) dir = -1;
          if (prev <= st.lo + 2) dir = 1;
          n = r < 0.08 ? prev : moveIn(scale, prev, dir);
          // The nearest suitable chord tone wins, and if there is none the plain step stands. From
          // D up over a C chord, the search stops at G, five semitones away.
          if (leap) {
            // Leaps land on chord tones, a third to a fifth away, never a tritone.
            for (int d = 3; d <= 7; ++d) {
              int cand = prev + dir * d;
              if (d != 6 && c.has(cand) && cand >= st.lo && cand <= st.hi) {
                n = cand;
                break;
              }
            }
          }
          // Judged by the actual distance, since a single step across a gap in the chord scale can
          // also span three semitones.
          justLeapt = std::abs(n - prev) >= 3;
        }
        n = keepInRange(n);
        if (n != prev) dir = n > prev ? 1 : -1;
        prev = n;
        notes.push_back(n);
      }
      fresh.first = notes.front();
      // Stored in scale steps and not semitones, so a repeat keeps the contour while its exact
      // intervals follow the key.
      for (int n : notes) fresh.degree.push_back(degreeOf(key, n) - degreeOf(key, notes.front()));
      m = &motifs.emplace(form[u], fresh).first->second;
    } else {
      // The motif again, moved to start on a chord tone near the original.
      m = &found->second;
      int start = nearestTone(chordAt(0), m->first, st.lo, st.hi);
      for (size_t i = 0; i < m->rhythm.size(); ++i) {
        auto [on, len] = m->rhythm[i];
        const Chord& c = chordAt(on);
        auto scale = chordScale(key, c);
        int n = keepInRange(noteOfDegree(key, degreeOf(key, start) + m->degree[i]));
        bool strong = on % st.strongEvery == 0 || len >= st.strongEvery;
        // A strong note is pulled onto the chord only if that takes two semitones or less; a
        // larger shift would bend the motif out of shape.
        if (strong && !c.has(n)) {
          int t = nearestTone(c, n, st.lo, st.hi);
          if (std::abs(t - n) <= 2) n = t;
        }
        if (!scale[pc(n)]) n = scale[pc(n + 1)] ? n + 1 : n - 1;
        notes.push_back(n);
      }
      prev = notes.back();
    }
    Rhythm rhythm = m->rhythm;
    if (finalUnit) {
      // The closing bar walks to the root of its chord.
      while (!rhythm.empty() && rhythm.back().first >= bar) {
        rhythm.pop_back();
        notes.pop_back();
      }
      prev = notes.empty() ? prev : notes.back();
      const Rhythm& cad = st.cadences[rng.below(static_cast<int>(st.cadences.size()))];
      const Chord& c = *chords[1];
      // A chord of one tone lets nearestTone search for the root alone.
      Chord rootOnly{c.root, {0}};
      int target = nearestTone(rootOnly, prev, st.lo, st.hi);
      auto scale = chordScale(key, c);
      for (size_t i = 0; i < cad.size(); ++i) {
        // Counts the notes still to come after this one; a second scale step is taken when the
        // target is more than 2 * left + 2 semitones off. With three notes over C in C major, from
        // 67 to target 72, the line goes 69, 71, 72.
        int left = static_cast<int>(cad.size() - 1 - i);
        int n;
        if (left == 0) {
          n = target;
        } else {
          int towards = target > prev ? 1 : target < prev ? -1 : (rng.chance(0.5) ? 1 : -1);
          n = moveIn(scale, prev, towards);
          // Do not overshoot so far that the last step becomes a leap.
          if (std::abs(target - n) > 2 * left + 2) n = moveIn(scale, n, towards);
        }
        n = keepInRange(n);
        rhythm.push_back({cad[i].first + bar, cad[i].second});
        notes.push_back(n);
        prev = n;
      }
    }
    for (size_t i = 0; i < rhythm.size(); ++i) {
      auto [on, len] = rhythm[i];
      bool strong = on % st.strongEvery == 0 || len >= st.strongEvery;
      // With vol 56, strong notes fall in 54 to 58 and weak ones in 46 to 50.
      int vol = (strong ? st.vol : st.vol - 8) + rng.below(5) - 2;
      out.push_back({base + on, len, notes[i], vol});
    }
  }
  last = prev;
  return out;
}

std::vector<Ev> harmonize(const std::vector<Ev>& tune, const Key& key, const std::vector<Chord>& bars,
                          int rowsPerBar, int steps, int volDrop) {
  std::vector<Ev> out;
  for (const Ev& e : tune) {
    // Events beyond the last bar use the last chord.
    const Chord& c = bars[std::min<size_t>(e.row / rowsPerBar, bars.size() - 1)];
    auto scale = chordScale(key, c);
    int n = moveIn(scale, e.note, steps);
    if (c.has(e.note)) {
      // Under (or over) a chord tone: the next chord tone a third or more away.
      int dir = steps < 0 ? -1 : 1;
      // Only the sign of steps counts here. Under E (64) over a C chord, three semitones down
      // fails and four gives C (60). If nothing fits within nine, the scale step above is kept.
      for (int d = 3; d <= 9; ++d)
        if (c.has(e.note + dir * d)) {
          n = e.note + dir * d;
          break;
        }
    }
    out.push_back({e.row, e.len, n, std::max(0, e.vol - volDrop)});
  }
  return out;
}

std::vector<Ev> arpeggio(const std::vector<Chord>& bars, int rowsPerBar, int step,
                         const std::vector<int>& order, int lo, int hi, int vol) {
  std::vector<Ev> out;
  std::vector<int> prev;
  for (size_t b = 0; b < bars.size(); ++b) {
    std::vector<int> v = voicing(bars[b], 3, lo, hi, prev);
    prev = v;
    // Tones above the voicing repeat it an octave up.
    for (int r = 0, i = 0; r < rowsPerBar; r += step, ++i) {
      int idx = order[i % order.size()];
      // With a three-note voicing, index 3 is its lowest note an octave up and index 4 the middle
      // one.
      int n = v[idx % v.size()] + 12 * (idx / static_cast<int>(v.size()));
      out.push_back({static_cast<int>(b) * rowsPerBar + r, step, n, r == 0 ? vol : vol - 6});
    }
  }
  return out;
}

std::vector<Ev> bassLine(const std::vector<Chord>& bars, const std::vector<BassStep>& steps,
                         int rowsPerBar, int lo) {
  std::vector<Ev> out;
  for (size_t b = 0; b < bars.size(); ++b) {
    const Chord& c = bars[b];
    // The last bar looks ahead to the first, so the line joins up when it loops.
    const Chord& next = bars[(b + 1) % bars.size()];
    int root = rootIn(c, lo);
    for (const BassStep& s : steps) {
      int n = root;
      switch (s.what) {
        case '5': n = root + 7; break;
        case 'O': n = root + 12; break;
        // This is the fourth for a sus4 chord and the fifth for a "5" chord.
        case '3': n = root + c.tones[1]; break;
        case 'L': n = root - 5; break;
        case 'A': {
          int nr = rootIn(next, lo);
          // Approaches by a semitone from the side of the current root: 36 to 41 plays 40, and 43
          // to 36 plays 37. If the root stays, the fifth is played instead.
          n = nr == root ? root + 7 : nr + (nr > root ? -1 : 1);
          break;
        }
        default: break;
      }
      out.push_back({static_cast<int>(b) * rowsPerBar + s.onset, s.len, n, s.vol});
    }
  }
  return out;
}

void drumBar(Score& s, int row, int rows, const std::vector<DrumLine>& lines, Rng& rng) {
  for (const DrumLine& d : lines) {
    for (int r = 0; r < rows; ++r) {
      // The pattern restarts with each call, whatever its length, and must not be empty.
      char h = d.hits[r % d.hits.size()];
      // With a line volume of 60, the hits are 60, 48 and 27 before the random variation.
      int vol = h == 'X' ? d.vol : h == 'x' ? d.vol * 4 / 5 : h == 'o' ? d.vol * 9 / 20 : -1;
      if (vol < 0) continue;
      s.play(d.ch, row + r, 1, d.note, d.inst, std::min(64, vol + rng.below(5) - 2), false);
    }
  }
}

void vibrato(Score& s, int ch, const std::vector<Ev>& evs, int minLen, int param, int shift) {
  for (const Ev& e : evs)
    if (e.len >= minLen)
      for (int r = 2; r < e.len; ++r) s.effect(ch, e.row + shift + r, 'H', param);
}

void swing(Score& s, int ch, int fromRow, int rows, int ticks) {
  for (int r = fromRow; r < fromRow + rows && r < s.rows(); ++r) {
    // Tests the absolute row, so fromRow does not shift the beat.
    if (r % 4 != 2) continue;
    Cell& c = s.at(r, ch);
    // Cells that already carry an effect keep it and stay unswung. ticks must fit in the low four
    // bits: 3 gives 0xD3.
    if (c.note >= 0 && c.note < 120 && c.cmd == 0) s.effect(ch, r, 'S', 0xD0 | ticks);
  }
}

void holdChord(Score& s, int firstCh, int row, int len, const std::vector<int>& notes,
               const std::vector<int>& before, int inst, int vol) {
  for (size_t v = 0; v < notes.size(); ++v) {
    // A tie needs the same note in the same voice and a note-off on this very row, so the bar
    // before must already be written and end here.
    if (v < before.size() && before[v] == notes[v] && row > 0 && s.at(row, firstCh + v).note == kNoteOff)
      s.tie(firstCh + static_cast<int>(v), row, len);
    else
      s.play(firstCh + static_cast<int>(v), row, len, notes[v], inst, vol);
  }
}

void put(Score& s, int ch, int inst, const std::vector<Ev>& evs, int shift, bool release) {
  for (const Ev& e : evs) s.play(ch, e.row + shift, e.len, e.note, inst, e.vol, release);
}

}  // namespace gen::music
