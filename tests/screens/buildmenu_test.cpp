// The menu builder: the logo backdrop with the four captions glowing on it,
// the highlight's starting place, the pictures it loads and the main page it
// leaves the game on, from wherever it is called.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "app/startup.h"
#include "files/bmpload.h"
#include "screens/menu/buildmenu.h"
#include "support/fresh.h"

namespace {

struct Loaded : FreshGame {
  explicit Loaded(const std::string& mode) {
    g.cfg.soundon = 0;
    g.cfg.musiikit = false;
    g.display.displayMode = mode;
    startDisplay(g);
    DGCScreen1Initialize(g);
  }
};

// The add blend of one 5-6-5 pixel onto another, field by field.
uint16_t addPixel(uint16_t d, uint16_t s) {
  const unsigned r = std::min(static_cast<unsigned>(d & 0xF800) + (s & 0xF800), 0xF800u);
  const unsigned g = std::min(static_cast<unsigned>(d & 0x07E0) + (s & 0x07E0), 0x07E0u);
  const unsigned b = std::min(static_cast<unsigned>(d & 0x001F) + (s & 0x001F), 0x001Fu);
  return static_cast<uint16_t>(r | g | b);
}

}  // namespace

TEST(Buildmenu, TheHighlightPositionIsARealThatStartsAtAThirdOfTheHeight) {
  // The highlight eases toward its caption by fractions of a pixel a frame.
  static_assert(std::is_floating_point_v<decltype(AppState::cursory)>);
  struct Case {
    const char* mode;
    double cursory;
  } cases[] = {{"dm640x480x8", 160}, {"dm320x240x8", 80}};
  for (const Case& c : cases) {
    Loaded l(c.mode);
    l.g.app.cursory = 123.75;
    buildmenu(l.g);
    EXPECT_EQ(l.g.app.cursory, c.cursory) << c.mode;
  }
}

TEST(Buildmenu, BuildsTheBackdropAndLeavesTheGameOnTheMainPage) {
  Loaded l("dm320x240x8");
  Game& g = l.g;
  // Called from the pause: a map-sized ground, another mode and page.
  g.a.s_ground = createSurface(2000, 1500);
  g.app.screenmode = ScreenMode::paussi;
  g.app.menupage = MenuPage::kysely;
  g.app.menusel = 4;
  g.app.anim1 = 900;
  buildmenu(g);
  EXPECT_EQ(g.app.screenmode, ScreenMode::menu);
  EXPECT_EQ(g.app.menupage, MenuPage::pää);
  EXPECT_EQ(g.app.menusel, 0);
  EXPECT_EQ(g.app.anim1, 0);

  // The ground is the logo at 640 x 480 in both display modes.
  const Picture logo = loadPicture("kuvat\\zarvologo.bmp");
  const Surface& ground = *g.a.s_ground;
  ASSERT_EQ(ground.width(), 640);
  ASSERT_EQ(ground.height(), 480);
  for (int y = 0; y < std::min(480, logo.height); ++y)
    for (int x = 0; x < std::min(640, logo.width); ++x)
      ASSERT_EQ(ground.pixel(x, y), logo.at(x, y)) << x << ", " << y;

  // The backdrop: the ground with caption i added centred at (320, 160 + 75 i).
  Surface want(640, 480);
  draw(want, 0, 0, false, ground);
  for (int i = 0; i < 4; ++i) {
    const Picture cap = loadPicture("kuvat\\" + std::to_string(i) + ".bmp");
    const Surface& s = *g.a.s_caption[i];
    EXPECT_EQ(s.width(), cap.width);
    EXPECT_EQ(s.height(), cap.height);
    const int left = 320 - cap.width / 2, top = 160 + 75 * i - cap.height / 2;
    // An odd-sized picture loses its last column and row.
    for (int y = 0; y < cap.height / 2 * 2; ++y)
      for (int x = 0; x < cap.width / 2 * 2; ++x) {
        const int dx = left + x, dy = top + y;
        if (dx < 0 || dy < 0 || dx >= 640 || dy >= 480) continue;
        want.setPixel(dx, dy, addPixel(want.pixel(dx, dy), cap.at(x, y)));
      }
  }
  ASSERT_NE(0, std::memcmp(want.data(), ground.data(), 640 * 480 * 2)) << "the captions add nothing";
  const Surface& back = *g.a.s_menuback;
  ASSERT_EQ(back.width(), 640);
  ASSERT_EQ(back.height(), 480);
  EXPECT_EQ(0, std::memcmp(back.data(), want.data(), 640 * 480 * 2));

  const Picture viiva = loadPicture("kuvat\\viiva.bmp");
  EXPECT_EQ(g.a.s_viiva->width(), viiva.width);
  EXPECT_EQ(g.a.s_viiva->colorKey(), kTransparent);
  const Picture vimbo = loadPicture("kuvat\\vimbo.bmp");
  EXPECT_EQ(g.a.s_vimbo->width(), vimbo.width);
  EXPECT_EQ(g.a.s_vimbo->colorKey(), 0);
}
