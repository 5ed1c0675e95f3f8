// The start-up load: every surface at its size and with its colour key, the
// fonts of each display mode, repainted and renamed pictures, the progress
// texts, the house-picker layout and the menu item table, and the main menu
// at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "draw/rotate.h"
#include "files/bmpload.h"
#include "screens/editor/house_layout.h"
#include "screens/menu/menuitems.h"
#include "world/level.h"
#include "support/fresh.h"

namespace fs = std::filesystem;

namespace {

// A game on the headless platform, loaded in the working folder.
struct LoadedGame : FreshGame {
  // Seed and clock are fixed before the load because EndsOnTheMainMenuWithFramesRunning finds them
  // again as g.rng.seed and g.app.lasttick. A load that fails throws out of this constructor,
  // which is what the tests with missing or undersized pictures catch.
  explicit LoadedGame(const std::string& mode = "dm640x480x8") {
    plat.seed = 4242;
    plat.now = 5000;
    g.cfg.soundon = 0;
    g.display.displayMode = mode;
    startDisplay(g);
    DGCScreen1Initialize(g);
  }
};

// The working folder for a block of a test; put back afterwards.
struct InFolder {
  // Initialised before the constructor body runs, so it holds the folder that was current before
  // the change. The destructor then restores it even when a load inside the block throws.
  fs::path old = fs::current_path();
  explicit InFolder(const fs::path& p) { fs::current_path(p); }
  ~InFolder() { fs::current_path(old); }
};

// A copy of the game's pictures in a fresh folder, to repaint or remove.
struct PictureCopy {
  fs::path dir;
  explicit PictureCopy(const std::string& tag) {
    // The process in the name: test runs of other trees may copy beside it.
    dir = fs::temp_directory_path() / ("zarvo-loader-" + tag + "-" + std::to_string(static_cast<long>(::getpid())));
    // Clears what an earlier run with the same process number may have left; the copy below has no
    // overwrite option and would fail on files already there.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The source is taken from the current folder, so a PictureCopy has to be made before an
    // InFolder moves into it. Declared in that order, the InFolder is also destroyed first, and
    // the working folder is moved back before the copy is deleted.
    fs::copy(fs::current_path() / "kuvat", dir / "kuvat", fs::copy_options::recursive);
  }
  ~PictureCopy() { fs::remove_all(dir); }
};

// A 24-bit bitmap of w x h in one colour, with another colour at (1, 1).
void writeBmp24(const fs::path& p, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t r1, uint8_t g1,
                uint8_t b1) {
  // Bitmap rows are padded to a multiple of four bytes: 9 pixels are 27 bytes and take 28, 1 pixel
  // is 3 bytes and takes 4.
  const int row = (w * 3 + 3) / 4 * 4;
  // 54 bytes are the 14-byte file header and the 40-byte info header. The zero fill supplies the
  // row padding and the header fields not set below, among them compression, where 0 means
  // uncompressed.
  std::vector<uint8_t> f(54 + static_cast<size_t>(row) * h, 0);
  // Writes the low byte first, as the format asks, whatever the byte order of the machine.
  const auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  };
  f[0] = 'B';
  f[1] = 'M';
  put32(2, static_cast<uint32_t>(f.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(w));
  // A positive height means that the rows are stored bottom up, which is why the loop below turns
  // y over.
  put32(22, static_cast<uint32_t>(h));
  // Planes and bits per pixel are 16-bit fields; their high bytes stay 0 from the fill.
  f[26] = 1;
  f[28] = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool spot = x == 1 && y == 1;
      // With h = 12 the picture row y = 1 goes to stored row 10. The arithmetic uses the padded
      // row length, not w * 3.
      uint8_t* px = &f[54 + static_cast<size_t>(h - 1 - y) * row + static_cast<size_t>(x) * 3];
      // Pixels are stored blue, green, red, the reverse of the parameter order.
      px[0] = spot ? b1 : b;
      px[1] = spot ? g1 : g;
      px[2] = spot ? r1 : r;
    }
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // a load reads it.
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), static_cast<std::streamsize>(f.size()));
}

// Expected sizes and colours are mostly read from the pictures themselves, so repainted artwork
// does not break the tests. Names are relative to the working folder: inside an InFolder this
// reads the copy.
Picture pic(const std::string& name) { return loadPicture(name); }

// The number may be negative: the stem "kuvat\\talot\\talo" with -1 gives
// "kuvat\\talot\\talo-1.bmp".
std::string at(const std::string& stem, int i) { return stem + std::to_string(i) + ".bmp"; }

void expectSize(const Surface* s, int w, int h, const std::string& what) {
  // A fatal assertion leaves just this helper: the size checks are skipped for a null surface, but
  // the calling test goes on to its next entry.
  ASSERT_NE(s, nullptr) << what;
  EXPECT_EQ(s->width(), w) << what;
  EXPECT_EQ(s->height(), h) << what;
}

bool allPixels(const Surface& s, uint16_t v) {
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.pixel(x, y) != v) return false;
  return true;
}

// One load at 640 x 480 shared by the tests that only look.
class Loaded : public ::testing::Test {
 protected:
  // Static, because gtest makes a new fixture object for each test while the load is to be done
  // once. The tests share this game in whatever order they run, so a test that changes it belongs
  // outside the fixture.
  static void SetUpTestSuite() { game_ = new LoadedGame(); }
  static void TearDownTestSuite() {
    delete game_;
    game_ = nullptr;
  }
  static LoadedGame* game_;
};
LoadedGame* Loaded::game_ = nullptr;

}  // namespace

TEST_F(Loaded, EndsOnTheMainMenuWithFramesRunning) {
  Game& g = game_->g;
  EXPECT_EQ(g.app.screenmode, "menu");
  EXPECT_EQ(g.app.menupage, "pää");
  EXPECT_EQ(g.app.menusel, 0);
  EXPECT_TRUE(g.display.running);
  EXPECT_EQ(g.app.lasttick, 5000u);
  EXPECT_EQ(g.app.fps, 100);
  EXPECT_EQ(g.rng.seed, 4242u);  // seeded from the platform, not yet drawn from
  // Fatal, because the next line reads the first level name and needs at least one level to have
  // been found.
  ASSERT_GE(g.lvl.lastlevel, 0);
  EXPECT_EQ(g.app.levelfile, g.lvl.levelnames[0]);
  EXPECT_EQ(g.app.infotext[0], "Zarvo 1.0");
  EXPECT_FALSE(g.app.infotext[1].empty());
  for (const Bike& b : g.bikes) {
    EXPECT_EQ(b.accel, 100);
    EXPECT_EQ(b.health, 100);
    EXPECT_EQ(b.speed, 0);
  }
  // Scratch and read-only pictures are gone.
  EXPECT_EQ(g.a.s_temp, nullptr);
  for (const SurfacePtr& s : g.a.s_pum) EXPECT_EQ(s, nullptr);
}

TEST_F(Loaded, PictureSurfacesHaveTheirPicturesSizeAndTheRestTheirOwn) {
  Assets& a = game_->g.a;
  struct Entry {
    const Surface* s;
    std::string file;
  };
  std::vector<Entry> entries = {
      {a.s_hiiri.get(), "kuvat\\hiiri.bmp"},     {a.s_paussi.get(), "kuvat\\paussi.bmp"},
      {a.s_suulie.get(), "kuvat\\suulie.bmp"},   {a.s_valo.get(), "kuvat\\valo.bmp"},
      {a.s_grid.get(), "kuvat\\grid.bmp"},       {a.s_kursori.get(), "kuvat\\kursori.bmp"},
      {a.s_window.get(), "kuvat\\window.bmp"},   {a.s_valittu.get(), "kuvat\\valittu.bmp"},
      {a.s_valo2.get(), "kuvat\\valo2.bmp"},     {a.s_kesto.get(), "kuvat\\kesto.bmp"},
      {a.s_kesto2.get(), "kuvat\\kesto2.bmp"},   {a.s_asetau.get(), "kuvat\\asetau.bmp"},
      {a.s_abc.get(), "kuvat\\abc.bmp"},         {a.s_abc2.get(), "kuvat\\abc2.bmp"}};
  for (int i = 0; i <= 9; ++i) entries.push_back({a.s_menuna[i].get(), at("kuvat\\menuna", i)});
  // The house pictures start at index -1, the gate marker, so this loop adds 40 entries.
  for (int i = -1; i <= 38; ++i) entries.push_back({a.s_talo[i].get(), at("kuvat\\talot\\talo", i)});
  for (int i = 0; i <= 2; ++i) {
    const size_t k = static_cast<size_t>(i);
    entries.push_back({a.s_puf[k].get(), at("kuvat\\puf", i)});
    entries.push_back({a.s_blank[k].get(), at("kuvat\\blank", i)});
    entries.push_back({a.s_const[k].get(), at("kuvat\\const", i)});
    entries.push_back({a.s_ttk[k].get(), at("kuvat\\tt\\k", i)});
    entries.push_back({a.s_esine[k].get(), at("kuvat\\esineet\\esine", i)});
  }
  for (int i = 0; i <= 5; ++i) {
    entries.push_back({a.s_savu[i].get(), at("kuvat\\savu", i)});
    entries.push_back({a.s_veri[i].get(), at("kuvat\\veri", i)});
    entries.push_back({a.s_nappu[i].get(), at("kuvat\\nappu", i)});
  }
  for (int i = 0; i <= 12; ++i) entries.push_back({a.s_ttt[i].get(), at("kuvat\\tt\\t", i)});
  // The numbered files valittu0 and valittu1 fill s_valitut; valittu.bmp without a number is
  // s_valittu in the table above.
  for (int i = 0; i <= 1; ++i) entries.push_back({a.s_valitut[i].get(), at("kuvat\\valittu", i)});
  for (const Entry& e : entries) {
    const Picture p = pic(e.file);
    expectSize(e.s, p.width, p.height, e.file);
  }

  const Game& g = game_->g;
  expectSize(a.s_skid.get(), 3, 3, "s_skid");
  expectSize(a.s_big.get(), 112, 112, "s_big");
  expectSize(a.s_pixel.get(), 1, 1, "s_pixel");
  // The edge strips reach past the largest map a level may have.
  expectSize(a.s_hline.get(), kEdgeStrip, 2, "s_hline");
  expectSize(a.s_vline.get(), 2, kEdgeStrip, "s_vline");
  // Both layers have fixed sizes after the load; varjotetc rebuilds them at the size of the level
  // in memory.
  expectSize(a.s_walls.get(), 2000, 2000, "s_walls");
  expectSize(a.s_ground.get(), 640, 480, "s_ground");
  expectSize(a.s_sep.get(), 2, g.app.viewh, "s_sep");
  for (const Bike& b : g.bikes) expectSize(b.wreck.get(), 56, 56, "wreck");
  // Indices 0 to 36 must all exist: 37 frames, one more than the 36 steps of ten degrees in a full
  // turn.
  for (int k = 0; k <= 36; ++k) {
    const size_t f = static_cast<size_t>(k);
    expectSize(a.s_bikerot[f].get(), 56, 56, "s_bikerot");
    expectSize(a.s_maskrot[f].get(), 56, 56, "s_maskrot");
    for (const RotSet& set : a.s_person) expectSize(set[f].get(), 15, 15, "s_person");
    for (int i = 0; i <= 4; ++i) {
      const Picture p = pic(at("kuvat\\tt\\", i));
      // Frames are half the picture in each direction, rounded down. A picture 1 pixel wide would
      // give frames of width 0, the case that
      // APictureTooSmallForWhatIsMadeOfItStopsTheStartNamingIt expects to be refused.
      expectSize(a.s_ttset[i][f].get(), p.width / 2, p.height / 2, at("s_ttset ", i));
    }
  }
  for (int i = 0; i <= 2; ++i) {
    const Picture p = pic(at("kuvat\\esineet\\esine", i));
    // The mask is a tenth of the picture's width at full height, so a picture under 10 pixels wide
    // leaves no width for it; 9 / 10 is 0.
    expectSize(a.s_esinemask[i].get(), p.width / 10, p.height, at("s_esinemask ", i));
  }
}

TEST_F(Loaded, KeysFollowTheLoadingForm) {
  const Assets& a = game_->g.a;
  // Three kinds of key are told apart here: kTransparent, plain 0 further down, and for s_blank
  // the colour of the picture's own pixel (1, 1).
  for (const Surface* s : {a.s_paussi.get(), a.s_grid.get(), a.s_window.get(), a.s_asetau.get(),
                           a.s_abc.get(), a.s_abc2.get(), a.s_walls.get()})
    EXPECT_EQ(s->colorKey(), kTransparent);
  for (const auto& s : a.s_menuna) EXPECT_EQ(s->colorKey(), kTransparent);
  for (int i = -1; i <= 38; ++i) EXPECT_EQ(a.s_talo[i]->colorKey(), kTransparent) << i;
  for (const Surface* s : {a.s_hiiri.get(), a.s_suulie.get(), a.s_valo.get(), a.s_kursori.get(),
                           a.s_valittu.get(), a.s_kesto.get(), a.s_big.get(), a.s_skid.get()})
    EXPECT_EQ(s->colorKey(), 0);
  for (const auto& s : a.s_blank) EXPECT_EQ(s->colorKey(), s->pixel(1, 1));
  for (const auto& s : a.s_esinemask) {
    EXPECT_EQ(s->colorKey(), kTransparent);
    EXPECT_TRUE(allPixels(*s, kTransparent));
  }
  for (const RotSet* set : {&a.s_bikerot, &a.s_maskrot, &a.s_person[0], &a.s_ttset[4]})
    for (const auto& f : *set) EXPECT_EQ(f->colorKey(), kTransparent);
  EXPECT_TRUE(allPixels(*a.s_walls, kTransparent));
  // The line surfaces are keyed before their fill.
  EXPECT_EQ(a.s_hline->colorKey(), 0);
  // The fill differs from the key 0, so no pixel of the strip is keyed out when it is drawn.
  EXPECT_TRUE(allPixels(*a.s_hline, 5150));
  EXPECT_TRUE(allPixels(*a.s_vline, 5150));
  EXPECT_TRUE(allPixels(*a.s_sep, 0));
  EXPECT_EQ(a.s_pixel->pixel(0, 0), a.s_hiiri->pixel(0, 0));
  // s_big holds the mask picture at the end.
  const Picture mask = pic("kuvat\\aaiso3.bmp");
  EXPECT_EQ(a.s_big->pixel(56, 56), mask.at(56, 56));
}

TEST_F(Loaded, BikeAndMaskFramesAreTheirPicturesTurnedByTenDegreesEach) {
  Game& g = game_->g;
  struct Set {
    const RotSet* frames;
    const char* file;
  } sets[] = {{&g.a.s_bikerot, "kuvat\\aaiso.bmp"}, {&g.a.s_maskrot, "kuvat\\aaiso3.bmp"}};
  for (const Set& s : sets) {
    Surface src(112, 112);
    drawPicture(pic(s.file), src);
    // Frames 0, 9 and 35 stand for turns of 0, -90 and -350 degrees: no turn, a quarter turn and
    // the last step before the full circle.
    for (int k : {0, 9, 35}) {
      Surface want(56, 56);
      // Filled before the turn, so that any pixel surffaa leaves unwritten compares as
      // kTransparent and not as leftover content.
      fillColor(want, kTransparent);
      surffaa(g, src, want, -10 * k);
      const Surface& got = *(*s.frames)[k];
      // Compares raw memory, 56 * 56 pixels of two bytes or 6272 bytes, which relies on the rows
      // lying next to each other without padding.
      EXPECT_EQ(0, std::memcmp(got.data(), want.data(), 56 * 56 * 2)) << s.file << " frame " << k;
    }
  }
}

TEST_F(Loaded, ProgressTextsGoOnTheVisibleBufferAtTheirPlace) {
  const Game& g = game_->g;
  const Surface &front = *g.display.front, &back = *g.display.back;
  const int ls = g.app.linestep;
  const int textRight = ls + 6 * 20;  // 19 small characters, the first one advance in
  // Both buffers carry the same logo, so every pixel that differs must belong to a progress text
  // and has to lie inside the text's rectangle.
  int differing = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (front.pixel(x, y) != back.pixel(x, y)) {
        ++differing;
        EXPECT_TRUE(x >= ls && x < textRight && y >= ls && y < ls + g.a.s_abc2->height()) << x << ", " << y;
      }
  // Without a minimum count, a load that wrote no text at all would pass the loop above.
  EXPECT_GT(differing, 20);
  // The back buffer holds the logo over the whole screen.
  const Picture logo = pic("kuvat\\zarvologo.bmp");
  EXPECT_EQ(back.pixel(320, 400), logo.at(320, 400));
}

TEST(Load, At320x240TheSmallFontServesBothAndTheBigFontIsNotRead) {
  PictureCopy copy("small");
  // Taking the big font away is the proof that this mode does not read it: a load that asked for
  // it would throw, as the 640 x 480 load at the end of the test does.
  fs::remove(copy.dir / "kuvat" / "abc.bmp");
  InFolder in(copy.dir);
  LoadedGame lg("dm320x240x8");
  const Game& g = lg.g;
  const Picture small = pic("kuvat\\abc2.bmp");
  // Size and a sample pixel are compared for both pointers, so the big font's slot must hold the
  // small picture as well.
  for (const Surface* s : {g.a.s_abc.get(), g.a.s_abc2.get()}) {
    expectSize(s, small.width, small.height, "font");
    EXPECT_EQ(s->pixel(3, 3), small.at(3, 3));
    EXPECT_EQ(s->colorKey(), kTransparent);
  }
  EXPECT_EQ(g.app.screenmode, "menu");
  EXPECT_EQ(g.app.menupage, "pää");
  expectSize(g.a.s_sep.get(), 2, 240, "s_sep");
  EXPECT_EQ(g.app.levelfile, "");  // this folder holds no levels
  // A small text draws nothing at this size: only the logo shows.
  EXPECT_EQ(0, std::memcmp(g.display.front->data(), g.display.back->data(), 320 * 240 * 2));
  // The big mode does need the file, and says which.
  try {
    // Still inside the InFolder, so this load sees the copy without abc.bmp and is expected to
    // throw before the next line is reached.
    LoadedGame big;
    ADD_FAILURE() << "loaded without abc.bmp";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("kuvat\\abc.bmp"), std::string::npos) << e.what();
  }
}

TEST(Load, RepaintedAndRenamedPicturesLoad) {
  PictureCopy copy("repainted");
  const fs::path k = copy.dir / "kuvat";
  // Read before the copies are overwritten and while the original folder is current; the
  // replacements keep these sizes and differ in colour alone.
  const Picture paussi = pic("kuvat\\paussi.bmp"), blank = pic("kuvat\\blank0.bmp");
  // Pixel (1, 1) red on a keyed picture, green on an own-key picture.
  writeBmp24(k / "paussi.bmp", paussi.width, paussi.height, 10, 20, 30, 255, 0, 0);
  writeBmp24(k / "blank0.bmp", blank.width, blank.height, 10, 20, 30, 0, 255, 0);
  // A player's copy with other letter case.
  fs::rename(k / "talot" / "talo5.bmp", k / "talot" / "TALO5.BMP");
  // Renamed from the inside out, file, then folder, then parent, because the paths built from k
  // stop being valid once an outer folder has its new name.
  fs::rename(k / "talot", k / "Talot");
  fs::rename(k, copy.dir / "Kuvat");
  InFolder in(copy.dir);
  LoadedGame lg;
  const Assets& a = lg.g.a;
  EXPECT_EQ(a.s_paussi->colorKey(), kTransparent);
  // The key of a keyed picture does not come from its pixel (1, 1): the red spot stays an ordinary
  // colour here, while the green one on blank0 becomes that picture's key.
  EXPECT_EQ(a.s_paussi->pixel(1, 1), rgb565(255, 0, 0));
  EXPECT_EQ(a.s_paussi->pixel(0, 0), rgb565(10, 20, 30));
  EXPECT_EQ(a.s_blank[0]->colorKey(), rgb565(0, 255, 0));
  // The file now lies at Kuvat/Talot/TALO5.BMP, so finding it takes a match without regard to case
  // at all three levels of the path.
  EXPECT_NE(a.s_talo[5], nullptr);
  EXPECT_EQ(lg.g.app.screenmode, "menu");
}

TEST(Load, AMissingPictureStopsTheStartNamingIt) {
  struct Case {
    const char* remove;  // under kuvat
    const char* named;
  } cases[] = {{"talot/talo-1.bmp", "kuvat\\talot\\talo-1.bmp"},
               {"zarvologo.bmp", "kuvat\\zarvologo.bmp"},
               {"tt/4.bmp", "kuvat\\tt\\4.bmp"},
               {"aaiso3.bmp", "kuvat\\aaiso3.bmp"}};
  // One copy serves all four cases: each moves its file out of kuvat and puts it back at the end
  // of the loop, so just one picture is missing at a time.
  PictureCopy copy("missing");
  for (const Case& c : cases) {
    const fs::path f = copy.dir / "kuvat" / c.remove;
    const fs::path kept = copy.dir / "kept.bmp";
    fs::rename(f, kept);
    {
      InFolder in(copy.dir);
      try {
        LoadedGame lg;
        // Not a fatal failure, so the file is still put back and the remaining cases run.
        ADD_FAILURE() << "loaded without " << c.remove;
      } catch (const std::runtime_error& e) {
        // rfind with position 0 tests for a prefix: the message must begin with this text and the
        // name in its backslash form, while the reason after the colon is left open.
        EXPECT_EQ(std::string(e.what()).rfind(std::string("cannot load picture ") + c.named + ": ", 0), 0u)
            << e.what();
      }
    }
    fs::rename(kept, f);
  }
}

TEST(Load, APictureTooSmallForWhatIsMadeOfItStopsTheStartNamingIt) {
  struct Case {
    const char* file;  // under kuvat
    int w, h;
    const char* named;
  } cases[] = {{"esineet/esine1.bmp", 9, 12, "kuvat\\esineet\\esine1.bmp"},
               {"tt/2.bmp", 1, 8, "kuvat\\tt\\2.bmp"}};
  for (const Case& c : cases) {
    // A fresh copy for each case, because the picture is overwritten and the next case must fail
    // on its own file.
    PictureCopy copy("small-picture");
    // These are valid bitmaps, so it is their size that stops the load: 9 / 10 and 1 / 2 both
    // round down to 0. The one that is 1 pixel wide has no pixel (1, 1), so its second colour is
    // not used.
    writeBmp24(copy.dir / "kuvat" / c.file, c.w, c.h, 1, 2, 3, 4, 5, 6);
    InFolder in(copy.dir);
    try {
      LoadedGame lg;
      ADD_FAILURE() << "loaded with " << c.file << " at " << c.w << " x " << c.h;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()).rfind(std::string("cannot load picture ") + c.named + ": ", 0), 0u)
          << e.what();
    }
  }
}

TEST(Load, ASecondLoadStartsOverOnTheMainMenu) {
  LoadedGame lg;
  Game& g = lg.g;
  // Screen, page, health and a wall pixel are all spoiled first; the second load has to reset each
  // of them, on the display that is already up.
  g.app.screenmode = "peli";
  g.app.menupage = "talot";
  g.bikes[0].health = 3;
  g.a.s_walls->setPixel(5, 5, 1);
  DGCScreen1Initialize(g);
  EXPECT_EQ(g.app.screenmode, "menu");
  EXPECT_EQ(g.app.menupage, "pää");
  EXPECT_EQ(g.bikes[0].health, 100);
  EXPECT_EQ(g.a.s_walls->pixel(5, 5), kTransparent);
}

// ---- The house picker and the menu item table, on pictures of chosen sizes.

namespace {

// Sets the geometry from the display mode without starting a display or loading pictures, so each
// test supplies the surfaces it needs. The mode is set before setgeometry is called.
struct BareGame : FreshGame {
  explicit BareGame(const std::string& mode) {
    g.display.displayMode = mode;
    setgeometry(g);
  }
};

}  // namespace

// Pictures stand 10 pixels apart and rows 100 apart, the first at y = 10. With a width of 200 they
// start at 0, 210 and 420; a fourth at 630 would end at 830, past 640, and goes to the next row. A
// picture ending at 440 + 200 = 640 still fits.
TEST(HouseLayout, PicturesFillRowsAndAPictureCrossingTheEdgeStartsTheNext) {
  struct Case {
    const char* what;
    const char* mode;
    std::vector<int> widths;  // s_talo [0 ...]; the rest 0 ... 38 repeat the last
    std::vector<int> talox, taloy;  // expected for the first entries
    // The index of the last row, counted from 0, not the number of rows: 39 pictures at three to a
    // row fill 13 rows and give 12. In the second case one row of three is followed by 36 pictures
    // in pairs, which gives 18.
    int talorows;
  } cases[] = {
      {"three of 200 to a row", "dm640x480x8", {200}, {0, 210, 420, 0, 210, 420, 0}, {10, 10, 10, 110, 110, 110, 210}, 12},
      {"ending exactly at the edge stays on the row", "dm640x480x8", {210, 210, 200, 300},
       {0, 220, 440, 0, 310}, {10, 10, 10, 110, 110}, 18},
      {"320 x 240: a picture wider than the screen", "dm320x240x8", {400, 100, 100, 100},
       {0, 0, 110, 220, 0}, {10, 110, 110, 110, 210}, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BareGame b(c.mode);
    for (int i = 0; i <= 38; ++i) {
      // Past the end of the list the last width is repeated, so {200} makes all 39 pictures 200
      // wide.
      const int w = c.widths[std::min(static_cast<size_t>(i), c.widths.size() - 1)];
      b.g.a.s_talo[i] = createSurface(w, 50);
    }
    // Given a size unlike the others, so that including it in the layout would upset the expected
    // positions.
    b.g.a.s_talo[-1] = createSurface(999, 9);  // the gate marker is not on the page
    layouthouses(b.g);
    for (size_t i = 0; i < c.talox.size(); ++i) {
      EXPECT_EQ(b.g.picker.talox[i], c.talox[i]) << i;
      EXPECT_EQ(b.g.picker.taloy[i], c.taloy[i]) << i;
    }
    EXPECT_EQ(b.g.picker.talorows, c.talorows);
    // A picture either ends within the screen or is itself wider than the screen and starts at x =
    // 0: at 320 pixels the one 400 wide is allowed to reach 400.
    for (int i = 0; i <= 38; ++i)
      EXPECT_LE(b.g.picker.talox[i] + b.g.a.s_talo[i]->width(),
                std::max(2 * b.g.app.vieww, b.g.a.s_talo[i]->width()))
          << i;
  }
}

TEST(MenuItems, FixedEntriesAreBuiltFromThePictureSizes) {
  struct Expect {
    // Right and bottom lie just past the picture: entry 0 is 20 wide and runs from 53 to 73. For
    // entries -4 to -1 the image is a caption number, entry + 4; for the others it is an s_menuna
    // number.
    int entry, image, left, top, right, bottom;
  };
  // s_menuna [n] is (20 + n) x (10 + n), s_caption [k] (100 + k) x (30 + k).
  const Expect at640[] = {
      {-5, 9, 611, 461, 640, 480}, {-4, 0, 270, 123, 370, 153}, {-1, 3, 269, 348, 372, 381},
      {0, 0, 53, 160, 73, 170},    {1, 1, 53, 170, 74, 181},    {2, 2, 53, 181, 75, 193},
      {3, 4, 74, 170, 98, 184},    {4, 3, 74, 184, 97, 197},    {5, 4, 75, 181, 99, 195},
      {6, 3, 75, 195, 98, 208},    {7, 5, 53, 207, 78, 222},    {8, 6, 53, 222, 79, 238},
      {9, 7, 53, 238, 80, 255},    {10, 4, 78, 207, 102, 221},  {11, 3, 78, 221, 101, 234},
      {12, 4, 79, 222, 103, 236},  {13, 3, 79, 236, 102, 249}};
  // At 320 x 240 the set-up buttons follow the smaller view, the back button
  // sits in the smaller screen's corner and the captions' areas are halved
  // with the backdrop they glow on.
  const Expect at320[] = {{-5, 9, 291, 221, 320, 240}, {-4, 0, 135, 61, 185, 76},
                          {-1, 3, 134, 174, 186, 190}, {0, 0, 26, 80, 46, 90},
                          {7, 5, 26, 121, 51, 136}};
  for (const bool big : {true, false}) {
    BareGame b(big ? "dm640x480x8" : "dm320x240x8");
    // Each picture gets its own width and height, so an entry built from the wrong picture shows
    // up in its rectangle. The back button, image 9, is 29 x 19 and so starts at 640 - 29 = 611
    // and 480 - 19 = 461.
    for (int n = 0; n <= 9; ++n) b.g.a.s_menuna[n] = createSurface(20 + n, 10 + n);
    for (int k = 0; k <= 3; ++k) b.g.a.s_caption[k] = createSurface(100 + k, 30 + k);
    buildmenuitems(b.g);
    EXPECT_EQ(b.g.items.lastfixeditem, 13);
    // The two tables are arrays of different lengths, so both are copied into vectors to give the
    // conditional a single type.
    for (const Expect& e : big ? std::vector<Expect>(std::begin(at640), std::end(at640))
                               : std::vector<Expect>(std::begin(at320), std::end(at320))) {
      const menuitem& m = b.g.items.menuitems[e.entry];
      SCOPED_TRACE(e.entry);
      EXPECT_EQ(m.image, e.image);
      EXPECT_EQ(m.code, e.entry);
      EXPECT_EQ(m.left, e.left);
      EXPECT_EQ(m.top, e.top);
      EXPECT_EQ(m.right, e.right);
      EXPECT_EQ(m.bottom, e.bottom);
    }
  }
}

TEST_F(Loaded, TheLoadBuildsTheMenuItemsAndTheHousePicker) {
  const Game& g = game_->g;
  const menuitem& back = g.items.menuitems[-5];
  EXPECT_EQ(back.right, 640);
  EXPECT_EQ(back.bottom, 480);
  EXPECT_EQ(back.right - back.left, g.a.s_menuna[9]->width());
  EXPECT_EQ(g.items.menuitems[13].code, 13);
  EXPECT_EQ(g.picker.taloy[0], 10);
  EXPECT_GE(g.picker.talorows, 1);
  // The last house stands on the last row, which ties talorows to the positions whatever the sizes
  // of the real pictures.
  EXPECT_EQ(g.picker.taloy[38], 100 * g.picker.talorows + 10);
}
