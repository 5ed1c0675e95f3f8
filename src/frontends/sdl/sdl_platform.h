// The SDL back end of the platform: the window with the game's picture
// scaled into it, the paced frame clock, the keyboard and mouse state, and
// the game's millisecond clock, which stands still while the window is
// inactive so the game carries on where it was.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "frontends/sdl/pacing.h"
#include "frontends/sdl/pads.h"
#include "frontends/sdl/scaler.h"
#include "frontends/sdl/view.h"
#include "platform/platform.h"

// The pacer's clock on the system's monotonic clock: a wait is one sleep to
// an absolute deadline, woken early only by as much as wake-ups have been
// seen to come late, and the rest (microseconds) spun, so an idle frame
// costs next to no processor time.
class SdlPaceClock : public PaceClock {
 public:
  int64_t nowNs() override;
  void sleepUntilNs(int64_t t) override;

 private:
  static constexpr int64_t kMostSpinNs = 1'000'000;  // never spin more than 1 ms
  int64_t lateNs_ = 100'000;  // smoothed lateness of the sleeps' wake-ups
};

// How the picture reaches the window.
enum class PresentPath {
  Detect,    // the renderer where a graphics processor renders, else the surface
  Renderer,  // SDL's renderer: a texture scaled on the graphics processor
  Surface,   // the window surface, filled by the game's own scaler
};

class SdlPlatform : public Platform {
 public:
  // Starts SDL's video and events. Throws std::runtime_error when SDL
  // cannot start (no display to open).
  SdlPlatform();
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  uint32_t tickCount() override;
  uint32_t randomSeed() override;
  // Held, or pressed since a frame last asked about the key: the keyboard is
  // read once a frame, so a tap shorter than a frame would be missed.
  bool keyDown(int vk) override;
  // A key or the left button went down (events between frames).
  void latchKey(SDL_Scancode sc);
  void latchLeftButton() { latchedButton_ = true; }
  // After each frame: the presses a frame has asked about are let go.
  void endFrame();
  void present(const Surface& screen) override;
  // No system beep here: a failed operation inside a frame goes unheard.
  void beep() override {}
  void quit() override { quit_ = true; }

  // Opens the window for a back buffer of w x h: "Zarvo", full screen on the
  // desktop (or a window of a whole multiple of the buffer's size), no
  // system mouse pointer. Throws DisplayError when it cannot. The picture
  // goes through SDL's renderer where a graphics processor renders it;
  // under a software OpenGL or without one, through the window surface.
  // ZARVO_PRESENT=renderer or =surface in the environment (or `path`)
  // chooses one of the two.
  void openDisplay(int bufW, int bufH, bool fullscreen = true);
  void choosePresentPath(PresentPath path) { wantPath_ = path; }
  // The window surface is presented to (no renderer).
  bool onSurface() const { return window_ != nullptr && renderer_ == nullptr; }
  // The window's pixels as last presented, 0xAARRGGBB row by row, and
  // their size (for tests: the same picture on both paths).
  std::vector<uint32_t> windowPixels(int& w, int& h);
  bool hasWindow() const { return window_ != nullptr; }
  SDL_Window* window() const { return window_; }
  bool quitRequested() const { return quit_; }

  // Alt+Enter: full screen on the desktop <-> a window.
  void toggleFullscreen();
  bool fullscreen() const;
  // The window's display changed (moved, mode switched): pacing chosen anew.
  void displayChanged();
  // The renderer lost its textures: the next present makes a new one.
  void dropTexture();
  // Shows the last picture again (window exposed or resized while paused).
  void redraw();
  // The window was exposed or resized: the next present paints it whole.
  void damaged() { painted_ = {}; }

  // Window focus and visibility. Inactive: no frames; the game clock stops.
  void setFocus(bool focused);
  void setMinimized(bool minimized);
  bool active() const { return focused_ && !minimized_; }

  // At the top of each frame: waits until it is due (timer pacing).
  void startFrame();
  const PacingPlan& pacing() const { return pacer_.plan(); }
  // The refresh rate of the window's display, 0 when not known.
  int refreshRate() const;

  // A window point (mouse event coordinates) as a back-buffer pixel.
  BufferPoint toBuffer(int wx, int wy) const;
  // Where the picture lies in the renderer's output.
  ViewRect view() const;

  // Sound output: the audio device opened beside the window, its callback
  // pulling stereo frames from the game's mixer; closed by stopAudio or the
  // destructor. No device (none present, SDL cannot start its sound): a
  // message on stderr and the game runs silent.
  void startAudio(AudioSource& source) override;
  void stopAudio() override;

  // Game pads: SDL's game controllers in their slots (see pads.h).
  bool padPresent(int slot) override { return pads_.present(slot); }
  bool padButton(int slot, PadButton b) override { return pads_.button(slot, b); }
  int padAxis(int slot, PadAxis a) override { return pads_.axis(slot, a); }
  void padRumble(int slot, int low, int high, int ms) override { pads_.rumble(slot, low, high, ms); }
  SdlPads& pads() { return pads_; }

 private:
  void applyVsync();
  void setFullscreen(bool on);
  void activityChanged(bool wasActive);
  void render();
  void startSurface();
  void presentSurface(const Surface& screen);
  // Rows [first, end) of the kept picture into the window (all of it when
  // the window or the picture's place in it changed).
  void paintSurface(int first, int end);
  void outputSize(int& w, int& h) const;
  static void audioCallback(void* self, Uint8* stream, int len);

  std::array<bool, SDL_NUM_SCANCODES> latched_{}, seen_{};
  bool latchedButton_ = false, seenButton_ = false;
  SdlPaceClock clock_;
  FramePacer pacer_{clock_};
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texW_ = 0, texH_ = 0;
  PresentPath wantPath_ = PresentPath::Detect;
  // The surface path: the last picture presented (kept for a repaint and to
  // paint only the rows that changed), the widening for the window's format,
  // and what was last painted where.
  struct Painted {
    void* pixels = nullptr;
    int w = 0, h = 0, pitch = 0;
    uint32_t format = 0;
    ViewRect view;
  };
  std::vector<uint16_t> shown_;
  int shownW_ = 0, shownH_ = 0;
  PixelWidening widening_;
  uint32_t wideningFormat_ = 0;
  Painted painted_;
  int bufW_ = 640, bufH_ = 480;
  bool managed_ = true;    // the desktop carries out full screen (desktopManagesFullscreen)
  bool covering_ = false;  // on a bare X display: the window covers the desktop
  bool vsyncAvailable_ = false;
  bool vsyncOn_ = false;
  bool quit_ = false;
  bool focused_ = true;
  bool minimized_ = false;
  uint64_t pausedMs_ = 0;      // time spent inactive, kept off the game clock
  uint64_t pauseStartMs_ = 0;  // when the current inactive spell began
  bool audioInit_ = false;           // SDL's sound subsystem is started
  SDL_AudioDeviceID audioDev_ = 0;   // the open device, 0 for none
  AudioSource* audioSource_ = nullptr;
  int audioRate_ = 0;                // the device's frames per second
  SdlPads pads_;                     // after SDL's video and events have started
};
