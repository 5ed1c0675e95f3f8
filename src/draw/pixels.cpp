#include "draw/pixels.h"

#include <algorithm>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define ZARVO_WIDE_BLEND 1
#else
#define ZARVO_WIDE_BLEND 0
#endif

#include "state/game.h"

namespace {

// The blends work field by field in 16-bit lanes with no branch, so the
// compiler runs them several pixels at a time. A black source pixel adds or
// takes away nothing in any field, so it leaves the destination pixel as it
// was without a test of its own.

#if defined(__SSE2__)
// Eight pixels at once. Add: the red sum saturates in 16 bits (both fields
// are multiples of 0x800, so a sum past 0xF800 saturates and masks back to
// 0xF800); the green and blue sums stay below 0x8000 and are capped with a
// signed minimum. Subtract: each field in place, floored at zero.
inline __m128i add8(__m128i sv, __m128i dv) {
  const __m128i R = _mm_set1_epi16(static_cast<short>(0xF800)), G = _mm_set1_epi16(0x07E0),
                B = _mm_set1_epi16(0x001F);
  const __m128i r = _mm_and_si128(_mm_adds_epu16(_mm_and_si128(sv, R), _mm_and_si128(dv, R)), R);
  const __m128i g = _mm_min_epi16(_mm_add_epi16(_mm_and_si128(sv, G), _mm_and_si128(dv, G)), G);
  const __m128i b = _mm_min_epi16(_mm_add_epi16(_mm_and_si128(sv, B), _mm_and_si128(dv, B)), B);
  return _mm_or_si128(r, _mm_or_si128(g, b));
}

inline __m128i sub8(__m128i sv, __m128i dv) {
  const __m128i R = _mm_set1_epi16(static_cast<short>(0xF800)), G = _mm_set1_epi16(0x07E0),
                B = _mm_set1_epi16(0x001F);
  const __m128i r = _mm_subs_epu16(_mm_and_si128(dv, R), _mm_and_si128(sv, R));
  const __m128i g = _mm_subs_epu16(_mm_and_si128(dv, G), _mm_and_si128(sv, G));
  const __m128i b = _mm_subs_epu16(_mm_and_si128(dv, B), _mm_and_si128(sv, B));
  return _mm_or_si128(r, _mm_or_si128(g, b));
}

inline __m128i load8(const uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store8(uint16_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// A row of at least eight pixels in blocks of eight; the last eight are
// worked out first from the pixels as they are and stored after the
// blocks, so where they overlap the last block both give the same values
// and no pixel is left for one at a time. The source must not lie in the
// destination row. Returns how many pixels were done (0 or n).
template <bool Subtract>
inline int blendBlocks(uint16_t* d, const uint16_t* s, int n) {
  if (n < 8) return 0;
  const auto op = [](__m128i sv, __m128i dv) { return Subtract ? sub8(sv, dv) : add8(sv, dv); };
  const __m128i tail = op(load8(s + n - 8), load8(d + n - 8));
  for (int i = 0; i + 8 <= n; i += 8) store8(d + i, op(load8(s + i), load8(d + i)));
  store8(d + n - 8, tail);
  return n;
}
inline int addBlock(uint16_t* d, const uint16_t* s, int n) { return blendBlocks<false>(d, s, n); }
inline int subtractBlock(uint16_t* d, const uint16_t* s, int n) { return blendBlocks<true>(d, s, n); }
#else
inline int addBlock(uint16_t*, const uint16_t*, int) { return 0; }
inline int subtractBlock(uint16_t*, const uint16_t*, int) { return 0; }
#endif

// r, g, b := min(s + d, field maximum) per field.
inline void addRow(uint16_t* d, const uint16_t* s, int n, bool blocks) {
  for (int i = blocks ? addBlock(d, s, n) : 0; i < n; ++i) {
    const uint16_t sv = s[i], dv = d[i];
    const uint16_t sr = sv & 0xF800, dr = dv & 0xF800;
    // The red sum can pass 16 bits: compare with the room that is left.
    const uint16_t room = static_cast<uint16_t>(0xF800 - dr);
    const uint16_t rr = sr > room ? uint16_t{0xF800} : static_cast<uint16_t>(sr + dr);
    const uint16_t g0 = static_cast<uint16_t>((sv & 0x07E0) + (dv & 0x07E0));
    const uint16_t gg = g0 > 0x07E0 ? uint16_t{0x07E0} : g0;
    const uint16_t b0 = static_cast<uint16_t>((sv & 0x001F) + (dv & 0x001F));
    const uint16_t bb = b0 > 0x001F ? uint16_t{0x001F} : b0;
    d[i] = static_cast<uint16_t>(rr | gg | bb);
  }
}

// r, g, b := max(d - s, 0) per field.
inline void subtractRow(uint16_t* d, const uint16_t* s, int n, bool blocks) {
  for (int i = blocks ? subtractBlock(d, s, n) : 0; i < n; ++i) {
    const uint16_t sv = s[i], dv = d[i];
    const uint16_t sr = sv & 0xF800, dr = dv & 0xF800;
    const uint16_t sg = sv & 0x07E0, dg = dv & 0x07E0;
    const uint16_t sb = sv & 0x001F, db = dv & 0x001F;
    const uint16_t rr = dr > sr ? static_cast<uint16_t>(dr - sr) : uint16_t{0};
    const uint16_t gg = dg > sg ? static_cast<uint16_t>(dg - sg) : uint16_t{0};
    const uint16_t bb = db > sb ? static_cast<uint16_t>(db - sb) : uint16_t{0};
    d[i] = static_cast<uint16_t>(rr | gg | bb);
  }
}

// The rows of a blend: each from its first to its last pixel that is not
// black where the source keeps its ink rows, else whole.
struct BlendRows {
  uint16_t* dp;
  const uint16_t* sp;
  int dpitch, spitch, rows, cols;
  const std::vector<Surface::Ink>* ink;  // the source's, or none
  int sleft, stop;                       // the source's corner of the blend
  bool subtract;
  // Row r's columns [a, b); false when it has nothing to blend.
  bool span(int r, int& a, int& b) const {
    a = 0;
    b = cols;
    if (!ink) return true;
    const Surface::Ink& k = (*ink)[stop + r];
    a = std::max(0, k.left - sleft);
    b = std::min(cols, k.right - sleft);
    return a < b;
  }
};

#if ZARVO_WIDE_BLEND
// Where the processor has them, sixteen pixels at once: the same fields in
// the same lanes as add8 and sub8, twice as wide, and so the same pixels.
// Rows of 8 to 15 pixels go by eight, shorter ones one at a time.
__attribute__((target("avx2"))) inline __m256i add16(__m256i sv, __m256i dv) {
  const __m256i R = _mm256_set1_epi16(static_cast<short>(0xF800)), G = _mm256_set1_epi16(0x07E0),
                B = _mm256_set1_epi16(0x001F);
  const __m256i r = _mm256_and_si256(_mm256_adds_epu16(_mm256_and_si256(sv, R), _mm256_and_si256(dv, R)), R);
  const __m256i g = _mm256_min_epi16(_mm256_add_epi16(_mm256_and_si256(sv, G), _mm256_and_si256(dv, G)), G);
  const __m256i b = _mm256_min_epi16(_mm256_add_epi16(_mm256_and_si256(sv, B), _mm256_and_si256(dv, B)), B);
  return _mm256_or_si256(r, _mm256_or_si256(g, b));
}

__attribute__((target("avx2"))) inline __m256i sub16(__m256i sv, __m256i dv) {
  const __m256i R = _mm256_set1_epi16(static_cast<short>(0xF800)), G = _mm256_set1_epi16(0x07E0),
                B = _mm256_set1_epi16(0x001F);
  const __m256i r = _mm256_subs_epu16(_mm256_and_si256(dv, R), _mm256_and_si256(sv, R));
  const __m256i g = _mm256_subs_epu16(_mm256_and_si256(dv, G), _mm256_and_si256(sv, G));
  const __m256i b = _mm256_subs_epu16(_mm256_and_si256(dv, B), _mm256_and_si256(sv, B));
  return _mm256_or_si256(r, _mm256_or_si256(g, b));
}

template <bool Subtract>
__attribute__((target("avx2"))) inline __m256i op16(const uint16_t* s, const uint16_t* d) {
  const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
  const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
  if constexpr (Subtract)
    return sub16(sv, dv);
  else
    return add16(sv, dv);
}

// As blendBlocks, sixteen at a time, the last sixteen worked out first.
template <bool Subtract>
__attribute__((target("avx2"))) inline int wideBlocks(uint16_t* d, const uint16_t* s, int n) {
  if (n < 16) return blendBlocks<Subtract>(d, s, n);
  const __m256i tail = op16<Subtract>(s + n - 16, d + n - 16);
  for (int i = 0; i + 16 <= n; i += 16)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), op16<Subtract>(s + i, d + i));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + n - 16), tail);
  return n;
}

__attribute__((target("avx2"))) void blendWide(const BlendRows& b) {
  uint16_t* dp = b.dp;
  const uint16_t* sp = b.sp;
  for (int r = 0; r < b.rows; ++r, sp += b.spitch, dp += b.dpitch) {
    int x0, x1;
    if (!b.span(r, x0, x1)) continue;
    const int n = x1 - x0;
    if (b.subtract) {
      const int done = wideBlocks<true>(dp + x0, sp + x0, n);
      subtractRow(dp + x0 + done, sp + x0 + done, n - done, false);
    } else {
      const int done = wideBlocks<false>(dp + x0, sp + x0, n);
      addRow(dp + x0 + done, sp + x0 + done, n - done, false);
    }
  }
}

bool cpuwide() {
  static const bool yes = __builtin_cpu_supports("avx2");
  return yes;
}
#else
void blendWide(const BlendRows&) {}
bool cpuwide() { return false; }
#endif

bool widewanted = true;
bool haswide() { return widewanted && cpuwide(); }

}  // namespace

void transu(Game& g, int x, int y, Surface& src, Surface& dst, bool subtract, int clipmode) {
  const int w = src.width(), h = src.height();
  Rect d{x - w / 2, y - h / 2, x + w / 2, y + h / 2};
  Rect s{0, 0, w, h};
  if (d.top < 0) {
    s.top = -d.top;
    d.top = 0;
  }
  if (d.left < 0) {
    s.left = -d.left;
    d.left = 0;
  }
  if (clipmode == 0) {
    const Rect& vc = g.app.viewclip[0];
    if (d.left < vc.left) {
      s.left = vc.left - d.left;
      d.left = vc.left;
    }
    d = intersect(d, vc);
  } else if (clipmode == 1) {
    d = intersect(d, g.app.viewclip[1]);
  } else if (clipmode == 2) {
    d = intersect(d, dst.fullRect());
  }
  const int cw = d.right - d.left, ch = d.bottom - d.top;
  // The source is only read (so its kept rows of ink stay): the same test
  // of the rectangle as a lock.
  if (s.left > w || s.top > h) return;
  const Surface& in = src;
  const uint16_t* sp = in.row(s.top) + s.left;
  uint16_t* dp = dst.lock(d);
  if (!dp) return;
  // A source too small for the clipped copy cannot be read past its end.
  const int rows = std::min(ch, h - s.top), cols = std::min(cw, w - s.left);
  const int spitch = src.pitch() / 2, dpitch = dst.pitch() / 2;
  // Black adds and takes away nothing: each row is blended from its first
  // to its last pixel that is not black. A picture blended into itself goes
  // a pixel at a time.
  const std::vector<Surface::Ink>* ink = &src == &dst ? nullptr : in.inkRows();
  const bool blocks = &src != &dst;
  const BlendRows b{dp, sp, dpitch, spitch, rows, cols, ink, s.left, s.top, subtract};
  if (blocks && haswide()) return blendWide(b);
  for (int r = 0; r < rows; ++r, sp += spitch, dp += dpitch) {
    int x0, x1;
    if (!b.span(r, x0, x1)) continue;
    if (subtract)
      subtractRow(dp + x0, sp + x0, x1 - x0, blocks);
    else
      addRow(dp + x0, sp + x0, x1 - x0, blocks);
  }
}

bool wideblends(bool on) {
  widewanted = on;
  return cpuwide();
}

void Erase(int colour, Surface& s) { fillColor(s, static_cast<uint16_t>(colour)); }

void SetKey(Surface& s, int x, int y) {
  const uint16_t* p = s.lock(Rect{x, y, x + 1, y + 1});
  if (!p) return;
  const uint16_t v = *p;
  s.releaseCanvas();
  s.unlock();
  s.setColorKey(v);
}

void karsi(Surface& s, uint16_t colour, uint16_t key) {
  uint16_t* px = s.lock(s.fullRect());
  if (!px) return;
  const int w = s.width(), h = s.height(), pitch = s.pitch() / 2;
  for (int y = 0; y < h; ++y) {
    uint16_t* row = px + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < w; ++x)
      if (row[x] != key) row[x] = colour;
  }
  s.unlock();
}
