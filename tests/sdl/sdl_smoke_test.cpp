// The SDL back end on SDL's display-less video driver: the platform comes
// up, presents frames of both sizes, maps mouse points through the scaling,
// answers every key the game asks about, and hands window events to the
// game. Skipped where SDL cannot start even without a display.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "app/luekey.h"
#include "app/startup.h"
#include "frontends/sdl/events.h"
#include "frontends/sdl/keys.h"
#include "frontends/sdl/sdl_platform.h"
#include "gfx/surface.h"
#include "platform/keys.h"
#include "state/game.h"
#include "support/fresh_sdl.h"

namespace {

TEST(SdlKeys, EveryGameKeyHasItsPhysicalKey) {
  struct Case {
    int vk;
    SDL_Scancode first, second;
  };
  const Case cases[] = {
      {vk::Tab, SDL_SCANCODE_TAB, SDL_SCANCODE_UNKNOWN},
      {vk::Return, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER},
      {vk::Control, SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL},
      {vk::Escape, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_UNKNOWN},
      {vk::Left, SDL_SCANCODE_LEFT, SDL_SCANCODE_UNKNOWN},
      {vk::Up, SDL_SCANCODE_UP, SDL_SCANCODE_UNKNOWN},
      {vk::Right, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UNKNOWN},
      {vk::Down, SDL_SCANCODE_DOWN, SDL_SCANCODE_UNKNOWN},
      {vk::Delete, SDL_SCANCODE_DELETE, SDL_SCANCODE_UNKNOWN},
      {vk::D, SDL_SCANCODE_D, SDL_SCANCODE_UNKNOWN},
      {vk::E, SDL_SCANCODE_E, SDL_SCANCODE_UNKNOWN},
      {vk::F, SDL_SCANCODE_F, SDL_SCANCODE_UNKNOWN},
      {vk::P, SDL_SCANCODE_P, SDL_SCANCODE_UNKNOWN},
      {vk::S, SDL_SCANCODE_S, SDL_SCANCODE_UNKNOWN},
      {vk::Section, SDL_SCANCODE_GRAVE, SDL_SCANCODE_UNKNOWN},
      {vk::Oe, SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_UNKNOWN},
      {vk::F1, SDL_SCANCODE_F1, SDL_SCANCODE_UNKNOWN},
      {vk::F2, SDL_SCANCODE_F2, SDL_SCANCODE_UNKNOWN},
      {vk::F3, SDL_SCANCODE_F3, SDL_SCANCODE_UNKNOWN},
      {vk::F4, SDL_SCANCODE_F4, SDL_SCANCODE_UNKNOWN},
      {vk::F5, SDL_SCANCODE_F5, SDL_SCANCODE_UNKNOWN},
      {vk::F10, SDL_SCANCODE_F10, SDL_SCANCODE_UNKNOWN},
      {vk::F12, SDL_SCANCODE_F12, SDL_SCANCODE_UNKNOWN},
  };
  for (const Case& c : cases) {
    const KeyScancodes sc = scancodesOf(c.vk);
    EXPECT_EQ(sc[0], c.first) << "vk " << c.vk;
    EXPECT_EQ(sc[1], c.second) << "vk " << c.vk;
  }
  // Every physical key answers for its own code alone, F1 ... F12 in order;
  // only the two aliases take a second key, and both of theirs are also
  // keys of their own.
  for (int key = 1; key < vk::Physical; ++key) {
    EXPECT_EQ(scancodesOf(key)[0], key) << "key " << key;
    EXPECT_EQ(scancodesOf(key)[1], SDL_SCANCODE_UNKNOWN) << "key " << key;
  }
  EXPECT_EQ(scancodesOf(0)[0], SDL_SCANCODE_UNKNOWN);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(scancodesOf(vk::F1 + k)[0], SDL_SCANCODE_F1 + k);
  for (int alias : {vk::Return, vk::Control})
    for (SDL_Scancode s : scancodesOf(alias)) EXPECT_TRUE(vk::overlaps(alias, s)) << alias << " " << s;
  EXPECT_EQ(scancodesOf(vk::LButton)[0], SDL_SCANCODE_UNKNOWN);  // the mouse answers
}

class SdlSmoke : public FreshSdl {
 protected:
  void SetUp() override {
    // Closing the window writes the settings into the current folder: a
    // scratch one, not the game folder.
    namespace fs = std::filesystem;
    home = fs::current_path();
    dir = fs::temp_directory_path() / ("zarvo-sdl-smoke-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
    FreshSdl::SetUp();
  }
  void TearDown() override {
    FreshSdl::TearDown();
    std::filesystem::current_path(home);
    std::filesystem::remove_all(dir);
  }

  std::filesystem::path home, dir;
};

TEST_F(SdlSmoke, OpensPresentsAndMapsTheMouse) {
  plat->openDisplay(640, 480);
  ASSERT_TRUE(plat->hasWindow());
  EXPECT_STREQ(SDL_GetWindowTitle(plat->window()), "Zarvo");
  EXPECT_TRUE(plat->fullscreen());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

  Surface big(640, 480);
  fillColor(big, rgb565(255, 0, 0));
  plat->startFrame();
  EXPECT_NO_THROW(plat->present(big));

  // Whatever the desktop's size, the view is 4:3 and its corners and middle
  // map to the buffer's; points on the bars clamp into it.
  int winW = 0, winH = 0;
  SDL_GetWindowSize(plat->window(), &winW, &winH);
  const ViewRect v = plat->view();
  ASSERT_GT(v.w, 0);
  EXPECT_EQ(v.w * 3, v.h * 4);
  EXPECT_EQ(plat->toBuffer(v.x, v.y).x, 0);
  EXPECT_EQ(plat->toBuffer(v.x, v.y).y, 0);
  EXPECT_EQ(plat->toBuffer(v.x + v.w - 1, v.y + v.h - 1).x, 639);
  EXPECT_EQ(plat->toBuffer(v.x + v.w - 1, v.y + v.h - 1).y, 479);
  EXPECT_EQ(plat->toBuffer(v.x + v.w / 2, v.y + v.h / 2).x, 320);
  EXPECT_EQ(plat->toBuffer(winW - 1, winH - 1).x, 639);
  EXPECT_EQ(plat->toBuffer(0, 0).y, 0);

  // The 320 x 240 mode presents the same way, mapped over its own size.
  Surface small(320, 240);
  fillColor(small, rgb565(0, 255, 0));
  plat->startFrame();
  EXPECT_NO_THROW(plat->present(small));
  const ViewRect s = plat->view();
  EXPECT_EQ(s.w * 3, s.h * 4);
  EXPECT_EQ(plat->toBuffer(s.x + s.w - 1, s.y + s.h - 1).x, 319);
  EXPECT_EQ(plat->toBuffer(s.x + s.w - 1, s.y + s.h - 1).y, 239);

  // Alt+Enter's switch to a window and back.
  plat->toggleFullscreen();
  EXPECT_FALSE(plat->fullscreen());
  plat->toggleFullscreen();
  EXPECT_TRUE(plat->fullscreen());
}

// --windowed: a window of a whole multiple of the buffer, Alt+Enter then
// going full screen and back.
TEST_F(SdlSmoke, OpensInAWindowWhenAsked) {
  plat->openDisplay(640, 480, false);
  ASSERT_TRUE(plat->hasWindow());
  EXPECT_FALSE(plat->fullscreen());
  int w = 0, h = 0;
  SDL_GetWindowSize(plat->window(), &w, &h);
  EXPECT_GT(w, 0);
  EXPECT_EQ(w % 640, 0) << w;
  EXPECT_EQ(w * 3, h * 4) << w << " x " << h;
  plat->toggleFullscreen();
  EXPECT_TRUE(plat->fullscreen());
  plat->toggleFullscreen();
  EXPECT_FALSE(plat->fullscreen());
}

TEST_F(SdlSmoke, NoKeyIsDownUntilPressedAndTheClockStopsWhileInactive) {
  SDL_PumpEvents();
  for (int key = 0; key < vk::Count; ++key) EXPECT_FALSE(plat->keyDown(key)) << key;
  plat->setFocus(false);
  EXPECT_FALSE(plat->active());
  const uint32_t paused = plat->tickCount();
  SDL_Delay(20);
  EXPECT_EQ(plat->tickCount(), paused);
  plat->setFocus(true);
  const uint32_t resumed = plat->tickCount();
  EXPECT_GE(resumed, paused);
  SDL_Delay(5);
  EXPECT_GT(plat->tickCount(), resumed);
  plat->setMinimized(true);
  EXPECT_FALSE(plat->active());
  plat->setMinimized(false);
  EXPECT_TRUE(plat->active());
}

// A game on the SDL platform with its buffers up but nothing loaded.
struct SdlGame {
  SdlPlatform& plat;
  Game g;
  explicit SdlGame(SdlPlatform& p) : plat(p), g(p) {
    g.cfg.soundon = 0;
    g.display.displayMode = "dm640x480x8";
    startDisplay(g);
    setgeometry(g);
    plat.openDisplay(640, 480);
    g.app.screenmode = ScreenMode::menu;
    g.display.running = true;
  }
  void key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, SDL_Scancode sc = SDL_SCANCODE_UNKNOWN,
           Uint32 type = SDL_KEYDOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.keysym.scancode = sc;
    handleEvent(g, plat, e);
  }
  void text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    handleEvent(g, plat, e);
  }
  void window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    handleEvent(g, plat, e);
  }
};

TEST_F(SdlSmoke, TypedTextAndEditingKeysReachTheGameOnce) {
  SdlGame s(*plat);
  s.g.app.menupage = MenuPage::tallenna;
  s.g.app.levelfile = "";
  s.text("k\xc3\xa4" "ent\xe2\x82\xac");  // "känt€": € is not Latin-1
  EXPECT_EQ(s.g.app.levelfile, "k\xc3\xa4" "ent");
  s.key(SDLK_BACKSPACE);
  EXPECT_EQ(s.g.app.levelfile, "k\xc3\xa4" "en");
  s.key(SDLK_ESCAPE);
  s.key(SDLK_a);  // a letter comes as text, not as a key press
  EXPECT_EQ(s.g.app.levelfile, "k\xc3\xa4" "en");
  s.text("\xc3\xb6");  // a typed "ö" is text only; the overlay has its key
  EXPECT_EQ(s.g.app.levelfile, "k\xc3\xa4" "en\xc3\xb6");
  EXPECT_FALSE(s.g.app.debugview);

  // Enter on the gang name moves on; Alt+Enter switches the window instead.
  s.g.app.menupage = MenuPage::jengit;
  s.g.app.menusel = 0;
  s.g.app.gangsel = 0;
  s.key(SDLK_RETURN, KMOD_LALT);
  EXPECT_EQ(s.g.app.menusel, 0);
  EXPECT_FALSE(plat->fullscreen());
  s.key(SDLK_KP_ENTER);
  EXPECT_EQ(s.g.app.menusel, 1);
}

TEST_F(SdlSmoke, FocusPausesAndClosingShutsDownInOrder) {
  SdlGame s(*plat);
  s.window(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_FALSE(plat->active());
  s.window(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_TRUE(plat->active());
  s.window(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_FALSE(plat->active());
  s.window(SDL_WINDOWEVENT_RESTORED);
  EXPECT_TRUE(plat->active());
  // The game carries on where it was: nothing reloaded, the mode kept.
  EXPECT_EQ(s.g.app.screenmode, ScreenMode::menu);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  handleEvent(s.g, *plat, quit);
  EXPECT_TRUE(s.g.quitRequested);
  EXPECT_TRUE(plat->quitRequested());
  EXPECT_FALSE(s.g.display.running);
}

}  // namespace

// A tap shorter than a frame: pressed and let go between two frames (the
// keyboard state never shows it held), it is still seen by the next frame,
// and only by that one; the key right of L toggles the overlay that way.
TEST_F(SdlSmoke, ATapBetweenFramesIsSeenByTheNextFrameOnly) {
  SdlGame s(*plat);
  SDL_PumpEvents();
  s.key(SDLK_e, KMOD_NONE, SDL_SCANCODE_E);
  s.key(SDLK_e, KMOD_NONE, SDL_SCANCODE_E, SDL_KEYUP);
  EXPECT_TRUE(plat->keyDown(vk::E));
  EXPECT_TRUE(plat->keyDown(vk::E));  // the whole frame sees it
  plat->endFrame();
  EXPECT_FALSE(plat->keyDown(vk::E));
  // A press that no frame asked about waits for the frame that does.
  s.key(SDLK_UP, KMOD_NONE, SDL_SCANCODE_UP);
  plat->endFrame();
  EXPECT_TRUE(plat->keyDown(vk::Up));
  plat->endFrame();
  EXPECT_FALSE(plat->keyDown(vk::Up));
  // Alt+Enter is the window's, never a latched Enter.
  s.key(SDLK_RETURN, KMOD_LALT, SDL_SCANCODE_RETURN);
  EXPECT_FALSE(plat->keyDown(vk::Return));
  // The overlay's key, tapped between frames.
  s.key(SDLK_SEMICOLON, KMOD_NONE, SDL_SCANCODE_SEMICOLON);
  luekey(s.g);
  plat->endFrame();
  EXPECT_TRUE(s.g.app.debugview);
  luekey(s.g);
  plat->endFrame();
  EXPECT_TRUE(s.g.app.debugview);
}
