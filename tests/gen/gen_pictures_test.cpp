// The generated pictures: every file the game loads exists in the game folder,
// opens as a Windows bitmap, and has the size, transparent colour and layout
// its use needs; the generator writes the same bytes on every run.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/freshgen.h"
#include "support/pngread.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kKey = 51503;

// How a picture is used, which decides what it must look like.
enum class Use {
  kKeyed,      // copied with the transparent colour
  kLight,      // added onto what lies beneath: black is "nothing"
  kPlain,      // copied as it is
  kRotSource,  // rotated set / wreck / corpse source: square, halved by the rotator
  kStrip10,    // ten animation frames side by side
};

struct Expect {
  std::string file;  // under the game folder
  int w, h;          // 0: any
  Use use;
};

std::vector<Expect> expectedPictures() {
  std::vector<Expect> e = {
      {"kuvat/zarvologo.bmp", 640, 480, Use::kPlain},
      {"kuvat/virtlogo.bmp", 640, 480, Use::kPlain},
      {"kuvat/abc.bmp", 560, 16, Use::kKeyed},
      {"kuvat/abc2.bmp", 258, 10, Use::kKeyed},
      {"kuvat/skid.bmp", 3, 3, Use::kLight},
      {"kuvat/hiiri.bmp", 0, 0, Use::kLight},
      {"kuvat/paussi.bmp", 0, 0, Use::kKeyed},
      {"kuvat/suulie.bmp", 0, 0, Use::kLight},
      {"kuvat/aaiso.bmp", 112, 112, Use::kRotSource},
      {"kuvat/aaiso2.bmp", 112, 112, Use::kRotSource},
      {"kuvat/aaiso3.bmp", 112, 112, Use::kRotSource},
      {"kuvat/valo.bmp", 0, 0, Use::kLight},
      {"kuvat/valo2.bmp", 0, 0, Use::kLight},
      {"kuvat/grid.bmp", 80, 80, Use::kKeyed},
      {"kuvat/grid2.bmp", 12, 0, Use::kPlain},
      {"kuvat/kursori.bmp", 0, 0, Use::kLight},
      {"kuvat/window.bmp", 0, 0, Use::kKeyed},
      {"kuvat/valittu.bmp", 0, 0, Use::kLight},
      {"kuvat/kesto.bmp", 3, 0, Use::kPlain},
      {"kuvat/kesto2.bmp", 0, 3, Use::kPlain},
      {"kuvat/asetau.bmp", 70, 48, Use::kKeyed},
      {"kuvat/valittu0.bmp", 70, 48, Use::kKeyed},
      {"kuvat/valittu1.bmp", 70, 48, Use::kKeyed},
      {"kuvat/jengit.bmp", 1100, 100, Use::kPlain},
      {"kuvat/vimbo.bmp", 0, 0, Use::kLight},
      {"kuvat/viiva.bmp", 0, 0, Use::kLight},
      {"kuvat/voitto.bmp", 130, 150, Use::kPlain},
      {"kuvat/tappio.bmp", 130, 150, Use::kPlain},
      {"kuvat/esineet/esine0.bmp", 0, 0, Use::kStrip10},
      {"kuvat/esineet/esine1.bmp", 0, 0, Use::kStrip10},
      {"kuvat/esineet/esine2.bmp", 0, 0, Use::kStrip10},
  };
  auto series = [&](const std::string& stem, int from, int to, int w, int h, Use u) {
    for (int i = from; i <= to; ++i) e.push_back({stem + std::to_string(i) + ".bmp", w, h, u});
  };
  series("kuvat/menuna", 0, 9, 0, 0, Use::kKeyed);
  series("kuvat/", 0, 3, 0, 0, Use::kLight);  // main page captions
  series("kuvat/talot/talo", -1, -1, 11, 11, Use::kKeyed);
  series("kuvat/talot/talo", 0, 2, 70, 70, Use::kKeyed);
  series("kuvat/talot/talo", 3, 38, 0, 0, Use::kKeyed);
  series("kuvat/nappu", 0, 5, 24, 20, Use::kLight);
  series("kuvat/pum", 0, 2, 0, 0, Use::kPlain);
  series("kuvat/puf", 0, 2, 0, 0, Use::kLight);
  series("kuvat/savu", 0, 5, 0, 0, Use::kLight);
  series("kuvat/blank", 0, 2, 0, 0, Use::kPlain);
  series("kuvat/const", 0, 2, 0, 0, Use::kKeyed);
  series("kuvat/veri", 0, 5, 0, 0, Use::kKeyed);
  series("kuvat/tt/t", 0, 12, 60, 30, Use::kKeyed);
  series("kuvat/tt/k", 0, 2, 30, 30, Use::kRotSource);
  series("kuvat/person", 0, 6, 30, 30, Use::kRotSource);
  series("kuvat/tt/", 0, 4, 0, 0, Use::kRotSource);
  series("kuvat/katu", 0, 5, 0, 0, Use::kPlain);
  return e;
}

struct Rgb {
  uint8_t r, g, b;
};

// A picture read with SDL_LoadBMP, as 8-bit triples.
struct Pic {
  int w = 0, h = 0;
  std::vector<Rgb> px;
  const Rgb& at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
  uint16_t word(int x, int y) const {
    const Rgb& c = at(x, y);
    return static_cast<uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
  }
  bool key(int x, int y) const { return word(x, y) == kKey; }
  bool black(int x, int y) const { return word(x, y) == 0; }
};

bool loadPic(const fs::path& file, Pic& out, std::string& err) {
  SDL_Surface* s = SDL_LoadBMP(file.string().c_str());
  if (!s) {
    err = SDL_GetError();
    return false;
  }
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(s);
  if (!c) {
    err = SDL_GetError();
    return false;
  }
  out.w = c->w;
  out.h = c->h;
  out.px.resize(static_cast<size_t>(c->w) * c->h);
  const auto* base = static_cast<const uint8_t*>(c->pixels);
  for (int y = 0; y < c->h; ++y)
    for (int x = 0; x < c->w; ++x) {
      const uint8_t* p = base + y * c->pitch + x * 3;
      out.px[static_cast<size_t>(y) * c->w + x] = {p[0], p[1], p[2]};
    }
  SDL_FreeSurface(c);
  return true;
}

fs::path gameDir() { return fs::path(ZARVO_GAME_DIR); }

Pic mustLoad(const std::string& rel) {
  Pic p;
  std::string err;
  EXPECT_TRUE(loadPic(gameDir() / fs::u8path(rel), p, err)) << rel << ": " << err;
  return p;
}

TEST(GenPictures, EveryPictureExistsWithItsSizeAndUse) {
  for (const Expect& e : expectedPictures()) {
    SCOPED_TRACE(e.file);
    fs::path f = gameDir() / fs::u8path(e.file);
    ASSERT_TRUE(fs::exists(f));
    // a plain 24-bit, bottom-up bitmap with a BITMAPINFOHEADER
    std::ifstream in(f, std::ios::binary);
    std::vector<uint8_t> head(54);
    in.read(reinterpret_cast<char*>(head.data()), 54);
    ASSERT_EQ(head[0], 'B');
    ASSERT_EQ(head[1], 'M');
    EXPECT_EQ(head[14], 40);  // header size
    EXPECT_EQ(head[28], 24);  // bits per pixel
    EXPECT_EQ(head[25] & 0x80, 0) << "rows must be stored bottom-up";

    Pic p;
    std::string err;
    ASSERT_TRUE(loadPic(f, p, err)) << err;
    if (e.w) { EXPECT_EQ(p.w, e.w); }
    if (e.h) { EXPECT_EQ(p.h, e.h); }
    // no visible pixel turns into the transparent colour by the 5-6-5
    // truncation: the key appears only as its one exact triple
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x)
        if (p.key(x, y)) {
          const Rgb& c = p.at(x, y);
          ASSERT_TRUE(c.r == 200 && c.g == 36 && c.b == 120) << "at " << x << "," << y;
        }
    int keyed = 0, opaque = 0;
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) (p.key(x, y) ? keyed : opaque)++;
    EXPECT_GT(opaque, 0) << "an empty picture";
    switch (e.use) {
      case Use::kLight:
        // a light picture is black round its edge (black adds nothing), and
        // never holds the transparent colour, which would add pink
        EXPECT_EQ(keyed, 0);
        if (e.file != "kuvat/hiiri.bmp" && e.file != "kuvat/skid.bmp") {
          EXPECT_TRUE(p.black(p.w - 1, p.h - 1));
          EXPECT_TRUE(p.black(p.w - 1, 0));
          EXPECT_TRUE(p.black(0, p.h - 1));
        }
        break;
      case Use::kRotSource: {
        EXPECT_EQ(p.w, p.h);
        EXPECT_EQ(p.w % 2, 0);
        // the rotator never reads column 0 nor writes the last two columns
        for (int y = 0; y < p.h; ++y) {
          EXPECT_TRUE(p.key(0, y));
          EXPECT_TRUE(p.key(p.w - 1, y));
          EXPECT_TRUE(p.key(p.w - 2, y));
        }
        EXPECT_TRUE(p.key(1, 1));
        break;
      }
      case Use::kStrip10: {
        ASSERT_EQ(p.w % 10, 0);
        int fw = p.w / 10;
        for (int f = 0; f < 10; ++f) {
          int n = 0;
          for (int y = 0; y < p.h; ++y)
            for (int x = f * fw; x < (f + 1) * fw; ++x) n += !p.key(x, y);
          EXPECT_GT(n, fw * p.h / 8) << "frame " << f << " is (nearly) empty";
        }
        break;
      }
      default:
        break;
    }
  }
}

// The glyph cells of the two font strips hold a glyph each on the
// transparent colour, and nothing is drawn outside the cells.
TEST(GenPictures, FontStripsHoldFortyThreeGlyphsInTheirCells) {
  Pic big = mustLoad("kuvat/abc.bmp");
  ASSERT_GE(big.w, 13 * 43);
  for (int g = 0; g < 43; ++g) {
    int n = 0;
    for (int y = 1; y < big.h - 1; ++y)
      for (int x = 13 * g + 1; x < 13 * g + 12; ++x) n += !big.key(x, y);
    EXPECT_GT(n, 8) << "big glyph " << g;
    for (int y = 0; y < big.h; ++y) {
      EXPECT_TRUE(big.key(13 * g, y)) << "between big cells " << g;
      EXPECT_TRUE(big.key(13 * g + 12, y)) << "between big cells " << g;
    }
    EXPECT_TRUE(big.key(13 * g + 1, 1)) << "a big cell's corner is background";
  }
  for (int x = 0; x < big.w; ++x) {
    EXPECT_TRUE(big.key(x, 0));
    EXPECT_TRUE(big.key(x, big.h - 1));
  }
  Pic small = mustLoad("kuvat/abc2.bmp");
  ASSERT_GE(small.w, 6 * 43);
  for (int g = 0; g < 43; ++g) {
    int n = 0;
    for (int y = 1; y < small.h; ++y)
      for (int x = 6 * g; x < 6 * g + 6; ++x) n += !small.key(x, y);
    EXPECT_GT(n, 4) << "small glyph " << g;
  }
  for (int x = 0; x < small.w; ++x) EXPECT_TRUE(small.key(x, 0));
  // different glyphs look different
  for (int a = 0; a < 43; ++a)
    for (int b = a + 1; b < 43; ++b) {
      bool same = true;
      for (int y = 1; y < small.h && same; ++y)
        for (int x = 0; x < 6 && same; ++x) same = small.key(6 * a + x, y) == small.key(6 * b + x, y);
      EXPECT_FALSE(same) << "small glyphs " << a << " and " << b;
    }
}

// The status bars slide their window over the picture: durability shows rows
// t .. t+99 for t per cent, readiness columns l .. l+99 for a spent share l.
TEST(GenPictures, StatusBarsShowFullWhenFullAndEmptyWhenEmpty) {
  auto bright = [](const Rgb& c) { return c.r + c.g + c.b > 360; };
  Pic d = mustLoad("kuvat/kesto.bmp");
  ASSERT_GE(d.h, 201);  // room for a little repair overshoot
  for (int y = 0; y < 100; ++y) {
    EXPECT_FALSE(bright(d.at(1, y))) << "empty durability row " << y;
    EXPECT_TRUE(bright(d.at(1, y + 100))) << "full durability row " << y + 100;
  }
  Pic r = mustLoad("kuvat/kesto2.bmp");
  ASSERT_GE(r.w, 200);
  for (int x = 0; x < 100; ++x) {
    EXPECT_TRUE(bright(r.at(x, 1))) << "ready column " << x;
    EXPECT_FALSE(bright(r.at(x + 100, 1))) << "spent column " << x + 100;
  }
}

TEST(GenPictures, PitsAreSolidAndTheGateMarkerIsCentred) {
  for (int look = 0; look <= 2; ++look) {
    Pic p = mustLoad("kuvat/talot/talo" + std::to_string(look) + ".bmp");
    // a stopped bike (56 x 56 from pit + 7) stands wholly on solid floor
    for (int y = 7; y < 63; ++y)
      for (int x = 7; x < 63; ++x) ASSERT_FALSE(p.key(x, y)) << look << " at " << x << "," << y;
  }
  Pic m = mustLoad("kuvat/talot/talo-1.bmp");
  EXPECT_FALSE(m.key(5, 5));
  EXPECT_TRUE(m.key(0, 0));
}

// The editor's house picker puts the pictures in rows 100 px apart, wrapping
// at the screen width: no two pictures may overlap there.
TEST(GenPictures, HousePickerPicturesDoNotOverlap) {
  std::vector<Pic> t;
  for (int i = 0; i <= 38; ++i) t.push_back(mustLoad("kuvat/talot/talo" + std::to_string(i) + ".bmp"));
  std::vector<int> x(39), y(39);
  x[0] = 0;
  y[0] = 10;
  int row = 0, cx = 0;
  for (int i = 1; i <= 38; ++i) {
    cx = cx + t[i - 1].w + 10;
    if (x[i - 1] + t[i - 1].w + 10 + t[i].w > 640) {
      ++row;
      cx = 0;
    }
    x[i] = cx;
    y[i] = 100 * row + 10;
  }
  for (int a = 0; a <= 38; ++a) {
    EXPECT_LE(x[a] + t[a].w, 640) << a;
    for (int b = a + 1; b <= 38; ++b) {
      bool apart = x[a] + t[a].w <= x[b] || x[b] + t[b].w <= x[a] || y[a] + t[a].h <= y[b] ||
                   y[b] + t[b].h <= y[a];
      EXPECT_TRUE(apart) << "houses " << a << " and " << b;
    }
  }
}

// The set-up page is laid out from the button sizes: the plus and minus pair
// fits beside its button, the texts the page writes fall on the buttons, and
// the level column stays on the screen.
TEST(GenPictures, MenuButtonsFitTheSetUpPage) {
  std::vector<Pic> m;
  for (int i = 0; i <= 9; ++i) m.push_back(mustLoad("kuvat/menuna" + std::to_string(i) + ".bmp"));
  EXPECT_EQ(m[4].h + m[3].h, m[1].h);
  EXPECT_EQ(m[4].h + m[3].h, m[5].h);  // beside the gang buttons too
  EXPECT_GE(m[1].h, 2 * 14 + 14);          // laps text at + 2 line steps, big font
  EXPECT_GE(m[2].h, 2 * 14 + 14);
  EXPECT_GE(m[5].h, 2 * 14 + 10);  // gang name, small font
  EXPECT_GE(m[6].h, 2 * 14 + 10);
  int left = 640 / 2 / 6;
  int levelLeft = left + m[6].w + m[4].w + m[3].w;
  EXPECT_LE(levelLeft + m[8].w, 640);
  EXPECT_GE(m[8].h, 4 + 14);
  int top = 480 / 3;
  int bottom = top + m[0].h + m[1].h + m[2].h + 14 + m[5].h + m[6].h + m[7].h;
  EXPECT_LE(bottom, 480 - m[9].h);
  for (int k = 0; k <= 3; ++k) {
    Pic c = mustLoad("kuvat/" + std::to_string(k) + ".bmp");
    EXPECT_LE(c.h, 75) << "caption hit areas would overlap";
    EXPECT_LE(c.w, 640);
  }
}

TEST(GenPictures, PointerHotSpotAndStartLineAreSolid) {
  Pic h = mustLoad("kuvat/hiiri.bmp");
  EXPECT_FALSE(h.key(0, 0));
  EXPECT_FALSE(h.black(0, 0));
  // the start line also fills the first gate's mask, keyed with black
  Pic g = mustLoad("kuvat/grid2.bmp");
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) {
      EXPECT_FALSE(g.black(x, y));
      EXPECT_FALSE(g.key(x, y));
    }
  // the blast areas and their damage pictures go together
  for (int k = 0; k <= 2; ++k) {
    Pic b = mustLoad("kuvat/blank" + std::to_string(k) + ".bmp");
    Pic c = mustLoad("kuvat/const" + std::to_string(k) + ".bmp");
    EXPECT_EQ(b.w, c.w);
    EXPECT_EQ(b.h, c.h);
  }
}

// A fresh run of the generator, which also writes the review sheet, against
// the build's own run: the same files, every byte the same.
TEST(GenPictures, GeneratorOutputIsByteIdenticalFromRunToRun) {
  const FreshGeneration* fresh = nullptr;
  ASSERT_NO_THROW(fresh = &freshGeneration());
  {
    // The review sheet is a PNG, compressed: the stored format made 18 MB.
    RgbPicture pic;
    ASSERT_NO_THROW(pic = readPngRgb(fresh->sheet));
    EXPECT_EQ(pic.w, 1700);
    EXPECT_GT(pic.h, 1000);
    EXPECT_LT(fs::file_size(fresh->sheet), pic.rgb.size() / 4);
  }
  // Every file below the folders (and beside them the files) the fresh run
  // wrote: the build's game folder holds the programs besides.
  auto files = [&](const fs::path& root) {
    std::map<std::string, std::vector<char>> m;
    auto add = [&](const fs::path& f) {
      // Read whole: the grounds are megabytes, slow a byte at a time under the sanitizers.
      std::vector<char>& bytes = m[fs::relative(f, root).string()];
      bytes.resize(fs::file_size(f));
      std::ifstream(f, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    for (const auto& top : fs::directory_iterator(fresh->data)) {
      const fs::path mine = root / top.path().filename();
      if (fs::is_regular_file(mine)) add(mine);
      if (!fs::is_directory(mine)) continue;
      for (const auto& e : fs::recursive_directory_iterator(mine))
        if (e.is_regular_file()) add(e.path());
    }
    return m;
  };
  auto fa = files(gameDir()), fb = files(fresh->data);
  EXPECT_GT(fa.size(), 150u);
  ASSERT_EQ(fa.size(), fb.size());
  for (const auto& [name, bytes] : fa) {
    ASSERT_TRUE(fb.count(name)) << name;
    EXPECT_TRUE(bytes == fb[name]) << name << " differs between runs";
  }
  for (const Expect& e : expectedPictures()) EXPECT_TRUE(fb.count(fs::u8path(e.file).string())) << e.file;
}

}  // namespace

// Each English picture stands in for its Finnish one, or is drawn over it:
// the same size, and outside the shop backdrop's title band the same
// pixels (the game draws only that band over the Finnish backdrop).
TEST(GenPictures, EnglishPicturesMatchTheirFinnishOnes) {
  const fs::path en = gameDir() / "kuvat" / "en";
  ASSERT_TRUE(fs::is_directory(en));
  int seen = 0;
  for (const fs::directory_entry& d : fs::directory_iterator(en)) {
    const std::string name = d.path().filename().string();
    SCOPED_TRACE(name);
    Pic e, f;
    std::string err;
    ASSERT_TRUE(loadPic(d.path(), e, err)) << err;
    ASSERT_TRUE(loadPic(gameDir() / "kuvat" / name, f, err)) << err;
    EXPECT_EQ(e.w, f.w);
    EXPECT_EQ(e.h, f.h);
    ++seen;
    if (name != "virtlogo.bmp" || e.w != f.w || e.h != f.h) continue;
    int outside = 0, inside = 0;
    for (int y = 0; y < e.h; ++y)
      for (int x = 0; x < e.w; ++x) {
        const bool differs = e.at(x, y).r != f.at(x, y).r || e.at(x, y).g != f.at(x, y).g || e.at(x, y).b != f.at(x, y).b;
        const bool band = x >= 120 && x < 520 && y >= 60 && y < 102;  // kShopTitle
        (band ? inside : outside) += differs;
      }
    EXPECT_EQ(outside, 0) << "the English backdrop differs outside its title band";
    EXPECT_GT(inside, 0) << "the title is the same in both";
  }
  EXPECT_GE(seen, 8);
}
