#include "frontends/sdl/sdl_platform.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>

#include "files/paths.h"
#include "frontends/sdl/desktop.h"
#include "frontends/sdl/gpu.h"
#include "frontends/sdl/keys.h"
#include "gfx/surface.h"
#include "platform/keys.h"

int64_t SdlPaceClock::nowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

void SdlPaceClock::sleepUntilNs(int64_t t) {
  // One sleep to an absolute deadline, a little before the time by the late
  // wake-ups seen so far; the few microseconds left are spun.
  const int64_t wakeAt = t - std::min<int64_t>(lateNs_ * 2, kMostSpinNs);
  if (wakeAt - nowNs() > 0) {
    timespec ts{static_cast<time_t>(wakeAt / 1'000'000'000LL), static_cast<long>(wakeAt % 1'000'000'000LL)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
    // How late this wake-up came, smoothed (an eighth of each new one).
    const int64_t late = std::max<int64_t>(0, nowNs() - wakeAt);
    lateNs_ += (late - lateNs_) / 8;
  }
  while (nowNs() < t) {
  }
}

SdlPlatform::SdlPlatform() {
  SDL_SetHint(SDL_HINT_APP_NAME, "Zarvo");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("Could not start SDL: ") + SDL_GetError());
  // The player's mappings in his home folder, else the data folder's.
  if (const auto db = findGameFile("gamecontrollerdb.txt")) pads_.loadMappings(db->string());
  if (const char* p = std::getenv("ZARVO_PRESENT")) {
    if (std::strcmp(p, "renderer") == 0) wantPath_ = PresentPath::Renderer;
    else if (std::strcmp(p, "surface") == 0) wantPath_ = PresentPath::Surface;
  }
}

SdlPlatform::~SdlPlatform() {
  stopAudio();
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlPlatform::startAudio(AudioSource& source) {
  stopAudio();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "zarvo: no sound: %s\n", SDL_GetError());
    return;
  }
  audioInit_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 23 ms a buffer
  want.callback = audioCallback;
  want.userdata = this;
  audioSource_ = &source;
  // SDL converts to the device's own format; only the rate may differ.
  audioDev_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audioDev_ == 0) {
    std::fprintf(stderr, "zarvo: no sound device: %s\n", SDL_GetError());
    stopAudio();
    return;
  }
  audioRate_ = have.freq;
  SDL_PauseAudioDevice(audioDev_, 0);
}

void SdlPlatform::stopAudio() {
  // Closing waits for a callback under way, so the source is free after it.
  if (audioDev_ != 0) SDL_CloseAudioDevice(audioDev_);
  audioDev_ = 0;
  audioSource_ = nullptr;
  if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioInit_ = false;
}

void SdlPlatform::audioCallback(void* self, Uint8* stream, int len) {
  auto* p = static_cast<SdlPlatform*>(self);
  const int frames = len / static_cast<int>(2 * sizeof(float));
  if (p->audioSource_) {
    p->audioSource_->render(reinterpret_cast<float*>(stream), frames, p->audioRate_);
  } else {
    SDL_memset(stream, 0, static_cast<size_t>(len));
  }
}

uint32_t SdlPlatform::tickCount() {
  const uint64_t now = active() ? SDL_GetTicks64() : pauseStartMs_;
  return static_cast<uint32_t>(now - pausedMs_);
}

uint32_t SdlPlatform::randomSeed() {
  const uint64_t c = SDL_GetPerformanceCounter() ^ (static_cast<uint64_t>(std::time(nullptr)) * 0x9E3779B97F4A7C15ULL);
  return static_cast<uint32_t>(c ^ (c >> 32));
}

bool SdlPlatform::keyDown(int key) {
  if (key == vk::LButton) {
    if (latchedButton_) seenButton_ = true;
    return latchedButton_ || (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
  }
  // Alt+Enter switches the window; its Enter is not the game's.
  if (key == vk::Return && (SDL_GetModState() & KMOD_ALT)) return false;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  bool down = false;
  for (SDL_Scancode sc : scancodesOf(key)) {
    if (sc == SDL_SCANCODE_UNKNOWN || sc >= SDL_NUM_SCANCODES) continue;
    if (latched_[sc]) seen_[sc] = down = true;
    if (sc < count && state[sc]) down = true;
  }
  return down;
}

void SdlPlatform::latchKey(SDL_Scancode sc) {
  if (sc > SDL_SCANCODE_UNKNOWN && sc < SDL_NUM_SCANCODES) latched_[sc] = true;
}

void SdlPlatform::endFrame() {
  for (size_t k = 0; k < latched_.size(); ++k)
    if (seen_[k]) latched_[k] = seen_[k] = false;
  if (seenButton_) latchedButton_ = seenButton_ = false;
}

namespace {

// A present that did not go through; SDL's reason goes to the log.
[[noreturn]] void flipFailed() {
  std::fprintf(stderr, "zarvo: %s\n", SDL_GetError());
  throw DisplayError("Flip Failed");
}

// The largest whole multiple of the buffer that fits the usable desktop with
// some room to spare: the size of the window when not full screen.
void windowedSize(int bufW, int bufH, int& w, int& h) {
  int k = 1;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    k = std::max(1, std::min(usable.w * 9 / 10 / bufW, usable.h * 9 / 10 / bufH));
  }
  w = bufW * k;
  h = bufH * k;
}

}  // namespace

void SdlPlatform::openDisplay(int bufW, int bufH, bool fullscreen) {
  bufW_ = bufW;
  bufH_ = bufH;
  int w, h;
  windowedSize(bufW, bufH, w, h);
  // Full screen comes once the renderer is there (below).
  window_ = SDL_CreateWindow("Zarvo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) throw DisplayError(std::string("Could not open the window: ") + SDL_GetError());
  managed_ = desktopManagesFullscreen(window_);
  SDL_SetWindowMinimumSize(window_, bufW / 2, bufH / 2);
  const bool tryRenderer = wantPath_ == PresentPath::Renderer || (wantPath_ == PresentPath::Detect && mayHaveGpu());
  if (tryRenderer) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_ && wantPath_ == PresentPath::Renderer) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    // A renderer that draws on the processor costs far more than the
    // game's own scaler.
    if (renderer_ && wantPath_ == PresentPath::Detect && !rendersOnGpu(renderer_)) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
  }
  if (!renderer_) startSurface();
  // Full screen once the renderer is there (making it may make the window
  // anew, which would forget a place given before).
  if (fullscreen) setFullscreen(true);
  // The game draws its own pointer where it wants one.
  SDL_ShowCursor(SDL_DISABLE);
  vsyncAvailable_ = renderer_ && SDL_RenderSetVSync(renderer_, 1) == 0;
  vsyncOn_ = vsyncAvailable_;
  displayChanged();
  if (renderer_) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
  }
}

void SdlPlatform::startSurface() {
  // SDL would otherwise fill the window surface through an OpenGL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!SDL_GetWindowSurface(window_))
    throw DisplayError(std::string("Could not start drawing in the window: ") + SDL_GetError());
}

int SdlPlatform::refreshRate() const {
  if (!window_) return 0;
  const int index = SDL_GetWindowDisplayIndex(window_);
  SDL_DisplayMode mode;
  if (index < 0 || SDL_GetDesktopDisplayMode(index, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void SdlPlatform::displayChanged() {
  if (!window_) return;
  pacer_.choose(refreshRate(), vsyncAvailable_);
  applyVsync();
}

void SdlPlatform::applyVsync() {
  const bool want = pacer_.plan().vsync;
  if (renderer_ && want != vsyncOn_) {
    SDL_RenderSetVSync(renderer_, want ? 1 : 0);
    vsyncOn_ = want;
  }
}

bool SdlPlatform::fullscreen() const {
  if (!window_) return false;
  if (!managed_) return covering_;
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlPlatform::setFullscreen(bool on) {
  if (managed_) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    return;
  }
  // No window manager: the window itself covers the desktop, without a
  // frame, or goes back to its windowed size in the middle.
  covering_ = on;
  const int index = std::max(0, SDL_GetWindowDisplayIndex(window_));
  SDL_Rect desk{0, 0, bufW_, bufH_};
  SDL_GetDisplayBounds(index, &desk);
  SDL_SetWindowBordered(window_, on ? SDL_FALSE : SDL_TRUE);
  if (on) {
    SDL_SetWindowPosition(window_, desk.x, desk.y);
    SDL_SetWindowSize(window_, desk.w, desk.h);
  } else {
    int w, h;
    windowedSize(bufW_, bufH_, w, h);
    SDL_SetWindowSize(window_, w, h);
    SDL_SetWindowPosition(window_, desk.x + (desk.w - w) / 2, desk.y + (desk.h - h) / 2);
  }
  SDL_RaiseWindow(window_);
}

void SdlPlatform::toggleFullscreen() {
  if (!window_) return;
  setFullscreen(!fullscreen());
  displayChanged();
  redraw();
}

void SdlPlatform::setFocus(bool focused) {
  const bool was = active();
  focused_ = focused;
  activityChanged(was);
}

void SdlPlatform::setMinimized(bool minimized) {
  const bool was = active();
  minimized_ = minimized;
  activityChanged(was);
}

void SdlPlatform::activityChanged(bool wasActive) {
  if (wasActive == active()) return;
  if (!active()) {
    pauseStartMs_ = SDL_GetTicks64();
  } else {
    pausedMs_ += SDL_GetTicks64() - pauseStartMs_;
    pacer_.restart();
  }
}

void SdlPlatform::startFrame() {
  pacer_.startFrame();
  applyVsync();
}

void SdlPlatform::outputSize(int& w, int& h) const {
  w = h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  else if (window_) SDL_GetWindowSizeInPixels(window_, &w, &h);
}

ViewRect SdlPlatform::view() const {
  int outW = 0, outH = 0;
  outputSize(outW, outH);
  return fitView(outW, outH, bufW_, bufH_);
}

BufferPoint SdlPlatform::toBuffer(int wx, int wy) const {
  int winW = 0, winH = 0, outW = 0, outH = 0;
  if (window_) SDL_GetWindowSize(window_, &winW, &winH);
  outputSize(outW, outH);
  return windowToBuffer(wx, wy, winW, winH, outW, outH, fitView(outW, outH, bufW_, bufH_), bufW_, bufH_);
}

void SdlPlatform::render() {
  const ViewRect v = view();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (texture_ && v.w > 0 && v.h > 0) {
    SDL_SetTextureScaleMode(texture_, v.whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const SDL_Rect dst{v.x, v.y, v.w, v.h};
    if (SDL_RenderCopy(renderer_, texture_, nullptr, &dst) != 0) flipFailed();
  }
  SDL_RenderPresent(renderer_);
}

void SdlPlatform::present(const Surface& screen) {
  if (!window_) return;
  // The whole present is timed: drivers wait for the blank in the swap or
  // in the next upload.
  pacer_.presentBegin();
  struct Timed {
    FramePacer& p;
    ~Timed() { p.presentEnd(); }
  } timed{pacer_};
  if (!renderer_) {
    presentSurface(screen);
    SDL_PumpEvents();
    return;
  }
  if (!texture_ || texW_ != screen.width() || texH_ != screen.height()) {
    if (texture_) SDL_DestroyTexture(texture_);
    // Widened here, by the same table as the window surface's, so both
    // paths show the same pixels (SDL's own scaling widens differently).
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 screen.width(), screen.height());
    if (!texture_) {
      texW_ = texH_ = 0;
      flipFailed();
    }
    texW_ = screen.width();
    texH_ = screen.height();
    bufW_ = texW_;
    bufH_ = texH_;
  }
  if (wideningFormat_ != SDL_PIXELFORMAT_ARGB8888) {
    SDL_PixelFormat* f = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
    if (!f) flipFailed();
    widening_ = pixelWidening(*f);
    wideningFormat_ = SDL_PIXELFORMAT_ARGB8888;
    SDL_FreeFormat(f);
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) flipFailed();
  scaleWhole(screen.data(), screen.width(), screen.width(), screen.height(), static_cast<uint32_t*>(pixels),
             pitch / 4, 1, widening_);
  SDL_UnlockTexture(texture_);
  render();
  // Keeps the window answering while the load presents its progress.
  SDL_PumpEvents();
}

void SdlPlatform::redraw() {
  if (renderer_ && texture_) render();
  else if (onSurface() && !shown_.empty()) paintSurface(0, shownH_);
}

void SdlPlatform::presentSurface(const Surface& screen) {
  bufW_ = screen.width();
  bufH_ = screen.height();
  // Only the rows that changed since the last picture are painted: the
  // menus stand still but for a few rows, and a still picture costs nothing.
  const size_t rowBytes = sizeof(uint16_t) * static_cast<size_t>(bufW_);
  int first = 0, end = bufH_;
  if (shownW_ == bufW_ && shownH_ == bufH_) {
    auto same = [&](int y) {
      return std::memcmp(&shown_[static_cast<size_t>(y) * bufW_], screen.row(y), rowBytes) == 0;
    };
    while (first < bufH_ && same(first)) ++first;
    while (end > first && same(end - 1)) --end;
  } else {
    shown_.assign(static_cast<size_t>(bufW_) * bufH_, 0);
    shownW_ = bufW_;
    shownH_ = bufH_;
  }
  for (int y = first; y < end; ++y) std::memcpy(&shown_[static_cast<size_t>(y) * bufW_], screen.row(y), rowBytes);
  paintSurface(first, end);
}

void SdlPlatform::paintSurface(int first, int end) {
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  if (!s) flipFailed();
  const ViewRect v = fitView(s->w, s->h, shownW_, shownH_);
  const Painted now{s->pixels, s->w, s->h, s->pitch, s->format->format, v};
  const bool moved = !(now.pixels == painted_.pixels && now.w == painted_.w && now.h == painted_.h &&
                       now.pitch == painted_.pitch && now.format == painted_.format && now.view == painted_.view);
  const SDL_PixelFormat* f = s->format;
  const bool own = v.whole && f->BytesPerPixel == 4;
  if (!moved && first >= end) return;  // nothing new to show
  // A new place, or a scaling that smooths across rows: all of it.
  if (moved || !own) first = 0, end = shownH_;
  if (v.w <= 0 || v.h <= 0) return;
  // The bars round the picture, once for each new place of it.
  if (moved) SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
  const int k = own ? v.w / shownW_ : 1;
  if (own) {
    if (wideningFormat_ != f->format) {
      widening_ = pixelWidening(*f);
      wideningFormat_ = f->format;
    }
    auto* dst = static_cast<uint32_t*>(s->pixels) + static_cast<long>(v.y + first * k) * (s->pitch / 4) + v.x;
    scaleWhole(&shown_[static_cast<size_t>(first) * shownW_], shownW_, shownW_, end - first, dst, s->pitch / 4, k,
               widening_);
  } else {
    // A window smaller than the picture (or of an odd format): SDL's own
    // scaling, smoothed as the renderer smooths it.
    SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormatFrom(shown_.data(), shownW_, shownH_, 16, shownW_ * 2,
                                                           SDL_PIXELFORMAT_RGB565);
    SDL_Surface* wide = plain ? SDL_ConvertSurface(plain, f, 0) : nullptr;
    SDL_Rect dst{v.x, v.y, v.w, v.h};
    const int r = !wide ? -1
                  : v.whole || f->BytesPerPixel != 4 ? SDL_BlitScaled(wide, nullptr, s, &dst)
                                                     : SDL_SoftStretchLinear(wide, nullptr, s, &dst);
    SDL_FreeSurface(wide);
    SDL_FreeSurface(plain);
    if (r != 0) flipFailed();
  }
  painted_ = now;
  if (moved) {
    if (SDL_UpdateWindowSurface(window_) != 0) flipFailed();
  } else {
    const SDL_Rect r = own ? SDL_Rect{v.x, v.y + first * k, v.w, (end - first) * k} : SDL_Rect{v.x, v.y, v.w, v.h};
    if (SDL_UpdateWindowSurfaceRects(window_, &r, 1) != 0) flipFailed();
  }
}

std::vector<uint32_t> SdlPlatform::windowPixels(int& w, int& h) {
  w = h = 0;
  std::vector<uint32_t> px;
  if (renderer_) {
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return {};
    px.resize(static_cast<size_t>(w) * h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) != 0) return {};
  } else if (SDL_Surface* s = window_ ? SDL_GetWindowSurface(window_) : nullptr) {
    w = s->w;
    h = s->h;
    px.resize(static_cast<size_t>(w) * h);
    if (SDL_ConvertPixels(w, h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888, px.data(),
                          w * 4) != 0)
      return {};
  }
  return px;
}

void SdlPlatform::dropTexture() {
  painted_ = {};
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  texW_ = texH_ = 0;
}
