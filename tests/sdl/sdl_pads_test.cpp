// Pads through SDL itself: virtual joysticks attached as game controllers
// (no display needed) go into the SDL back end's pad slots as they come and
// go, and their buttons, sticks and triggers drive a bike through the game's
// own controls.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "controls/controls.h"
#include "frontends/sdl/pads.h"
#include "support/match_rig.h"

namespace {

// Rumble requests the virtual pads were sent.
std::vector<int> gRumbleMs;

int rumbleOf(void*, Uint16 low, Uint16 high) {
  gRumbleMs.push_back(low + high > 0 ? 1 : 0);
  return 0;
}

class VirtualPads : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    pads = std::make_unique<SdlPads>();
    gRumbleMs.clear();
  }
  void TearDown() override {
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    pump();
    pads.reset();
    SDL_Quit();
  }
  // A pad of every standard button and axis, as a game controller; its
  // triggers let go (a virtual trigger at rest reads half way).
  SDL_Joystick* attach(const char* name = "Zarvo test pad") {
    SDL_VirtualJoystickDesc d;
    SDL_zero(d);
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.name = name;
    d.Rumble = rumbleOf;
    const int index = SDL_JoystickAttachVirtualEx(&d);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* j = SDL_JoystickOpen(index);
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    opened.push_back(j);
    pump();
    return j;
  }
  void detach(SDL_Joystick* j) {
    const SDL_JoystickID id = SDL_JoystickInstanceID(j);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    pump();
  }
  // SDL's events to the pads, as the window's event loop hands them on.
  void pump() {
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) pads->handle(e);
  }
  std::unique_ptr<SdlPads> pads;
  std::vector<SDL_Joystick*> opened;
};

// The pads of the SDL back end as a platform, for the game to ask.
struct SdlPadSource : Platform {
  explicit SdlPadSource(SdlPads& p) : pads(p) {}
  uint32_t tickCount() override { return 0; }
  uint32_t randomSeed() override { return 0; }
  bool keyDown(int) override { return false; }
  void present(const Surface&) override {}
  void quit() override {}
  bool padPresent(int slot) override { return pads.present(slot); }
  bool padButton(int slot, PadButton b) override { return pads.button(slot, b); }
  int padAxis(int slot, PadAxis a) override { return pads.axis(slot, a); }
  void padRumble(int slot, int low, int high, int ms) override { pads.rumble(slot, low, high, ms); }
  SdlPads& pads;
};

TEST_F(VirtualPads, PadsTakeTheFirstFreeSlotAndFreeItWhenPulledOut) {
  SDL_Joystick* a = attach("first");
  SDL_Joystick* b = attach("second");
  EXPECT_TRUE(pads->present(0));
  EXPECT_TRUE(pads->present(1));
  EXPECT_FALSE(pads->present(2));
  EXPECT_EQ(pads->slotOf(SDL_JoystickInstanceID(a)), 0);
  EXPECT_EQ(pads->slotOf(SDL_JoystickInstanceID(b)), 1);
  // Told of again (the subsystem's start and a later scan): still one slot.
  pads->scan();
  EXPECT_FALSE(pads->present(2));
  detach(a);
  EXPECT_FALSE(pads->present(0));
  EXPECT_TRUE(pads->present(1));
  // A new pad fills the hole.
  SDL_Joystick* c = attach("third");
  EXPECT_EQ(pads->slotOf(SDL_JoystickInstanceID(c)), 0);
  EXPECT_EQ(pads->slotOf(SDL_JoystickInstanceID(b)), 1);
}

TEST_F(VirtualPads, ButtonsAndAxesReadThroughTheGameControllerMapping) {
  SDL_Joystick* j = attach();
  ASSERT_TRUE(pads->present(0));
  struct Case {
    SDL_GameControllerButton sdl;
    PadButton ours;
  };
  const Case cases[] = {{SDL_CONTROLLER_BUTTON_A, PadButton::A},
                        {SDL_CONTROLLER_BUTTON_B, PadButton::B},
                        {SDL_CONTROLLER_BUTTON_X, PadButton::X},
                        {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
                        {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
                        {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
                        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
                        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
                        {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
                        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
                        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
                        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight}};
  for (const Case& c : cases) {
    SDL_JoystickSetVirtualButton(j, c.sdl, 1);
    pump();
    for (const Case& o : cases) EXPECT_EQ(pads->button(0, o.ours), &o == &c) << int(c.sdl) << " " << int(o.sdl);
    SDL_JoystickSetVirtualButton(j, c.sdl, 0);
  }
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, -20000);
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, 15000);
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  pump();
  EXPECT_EQ(pads->axis(0, PadAxis::LeftX), -20000);
  EXPECT_EQ(pads->axis(0, PadAxis::LeftY), 15000);
  EXPECT_EQ(pads->axis(0, PadAxis::TriggerRight), 32767);
  EXPECT_EQ(pads->axis(0, PadAxis::TriggerLeft), 0);
  EXPECT_FALSE(pads->button(3, PadButton::A));
  EXPECT_EQ(pads->axis(3, PadAxis::LeftX), 0);
}

// The whole way: SDL's pad, the back end's slot, the game's first-press
// assignment, the controls and a bike that rides.
TEST_F(VirtualPads, APadPressedRidesTheBikeOfPlayerZero) {
  SDL_Joystick* j = attach();
  SdlPadSource source(*pads);
  MatchRig rig;
  rig.plat.padsource = &source;
  Game& g = rig.g;
  rig.place(0, 500, 500, 0);
  rig.place(1, 1200, 1200, 0);
  rig.frame();
  EXPECT_EQ(g.ctl.pad[0], -1);  // present, but no button yet
  // A: the pad is player 0's, and A is the throttle.
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 1);
  pump();
  rig.frame();
  ASSERT_EQ(g.ctl.pad[0], 0);
  EXPECT_TRUE(controlheld(g, 0, Control::Throttle));
  EXPECT_FALSE(controlheld(g, 1, Control::Throttle));
  rig.frames(30);
  EXPECT_GT(g.bikes[0].speed, 0);
  EXPECT_GT(g.bikes[0].x, 500);
  EXPECT_EQ(g.bikes[1].speed, 0);
  // The stick to the right turns the bike (clockwise: the angle grows).
  const double before = g.bikes[0].angle;
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, 30000);
  pump();
  rig.frames(20);
  EXPECT_TRUE(controlheld(g, 0, Control::Right));
  EXPECT_NE(g.bikes[0].angle, before);
  // The left trigger brakes.
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 0);
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, 0);
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  pump();
  rig.frame();
  EXPECT_TRUE(controlheld(g, 0, Control::Brake));
  EXPECT_FALSE(controlheld(g, 0, Control::Throttle));
  // A death shakes the pad through SDL.
  rumble(g, 0, Rumble::Death);
  EXPECT_EQ(gRumbleMs.size(), 1u);
  // Pulled out mid-match: the match pauses and the bike has no pad.
  detach(j);
  rig.frame();
  EXPECT_EQ(g.app.screenmode, ScreenMode::paussi);
  EXPECT_EQ(g.ctl.pad[0], -1);
}

}  // namespace
