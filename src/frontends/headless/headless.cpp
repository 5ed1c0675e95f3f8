/*
 * Turns a script of timed lines into events sorted by frame, and runs a Game on them over a
 * platform whose clock and keys it sets itself. Either start or startReplay has to come before the
 * first step, and both end in startRest. For a scripted run, each step delivers the events that
 * are due, moves the virtual clock, runs one frame and then lets go of the presses that frame has
 * seen. Once a replay player exists, step hands the frame to it and leaves the script alone.
 */
#include "frontends/headless/headless.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "app/frame.h"
#include "frontends/headless/headless_platform.h"
#include "app/keypress.h"
#include "app/mouse.h"
#include "app/startup.h"
#include "files/keynames.h"
#include "gfx/utf8.h"
#include "platform/keys.h"
#include "screens/shutdown.h"
#include "screens/war/startwar.h"

// The short names come first, then f1 to f12, then the full key names through keybyname. A plain
// "f" is the letter, as the table is asked before the function keys. "f5" gives k = 5 and so
// vk::F1 + 4.
int keyByName(const std::string& n) {
  static const std::map<std::string, int> names = {
      {"esc", vk::Escape},   {"enter", vk::Return}, {"tab", vk::Tab},
      {"ctrl", vk::Control}, {"delete", vk::Delete}, {"left", vk::Left},
      {"right", vk::Right},  {"up", vk::Up},         {"down", vk::Down},
      {"p", vk::P},          {"e", vk::E},           {"d", vk::D},
      {"s", vk::S},          {"f", vk::F},           {"section", vk::Section},
      {"oe", vk::Oe},        {"ö", vk::Oe},
      {"lbutton", vk::LButton}};
  auto it = names.find(n);
  if (it != names.end()) return it->second;
  if (n.size() >= 2 && n[0] == 'f') {
    const std::string num = n.substr(1);
    // Digits only, and two at most, so std::stoi cannot throw; "f0" and "f13" fall through to
    // keybyname.
    if (num.find_first_not_of("0123456789") == std::string::npos && num.size() <= 2) {
      const int k = std::stoi(num);
      if (k >= 1 && k <= 12) return vk::F1 + k - 1;
    }
  }
  return keybyname(n);
}

namespace {

// Does not return, so the callers need no else after a failed check. The message reads "FILE:LINE:
// reason".
[[noreturn]] void bad(const std::string& file, int line, const std::string& why) {
  throw std::runtime_error(file + ":" + std::to_string(line) + ": " + why);
}

bool parseInt(const std::string& s, int& out) {
  // Nine characters with the sign stay within int, so std::stoi below cannot overflow.
  if (s.empty() || s.size() > 9) return false;
  size_t i = s[0] == '-' ? 1 : 0;
  // A "-" alone has no digits.
  if (i == s.size()) return false;
  for (size_t k = i; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9') return false;
  out = std::stoi(s);
  return true;
}

std::vector<int> textChars(const std::string& text, const std::string& file, int line) {
  std::vector<int> out;
  const std::vector<uint32_t> cps = utf8Decode(text);
  for (size_t i = 0; i < cps.size(); ++i) {
    uint32_t c = cps[i];
    // Any other letter after a backslash, or a backslash at the very end, is no escape: the
    // backslash is then kept as a character of the text.
    if (c == '\\' && i + 1 < cps.size()) {
      const uint32_t n = cps[i + 1];
      if (n == 'b') { out.push_back(8); ++i; continue; }
      if (n == 'r') { out.push_back(13); ++i; continue; }
      if (n == 'e') { out.push_back(27); ++i; continue; }
      if (n == '\\') { out.push_back('\\'); ++i; continue; }
    }
    // Latin-1 codes equal the Unicode code points up to 0xFF, so the cast below needs no table.
    if (c > 0xFF) bad(file, line, "character outside the Latin-1 set");
    out.push_back(static_cast<int>(c));
  }
  return out;
}

// "pad N add|remove", "pad N button NAME down|up", "pad N axis NAME VALUE",
// with SDL's names of the buttons and axes.
void padline(std::istringstream& ls, ScriptEvent& e, const std::string& file, int lineNo) {
  std::string ns, what, name, arg, extra;
  ls >> ns >> what;
  // deliver indexes the pads with this number without a test of its own, so the range has to be
  // kept here. A missing number is an empty string, which parseInt refuses.
  if (!parseInt(ns, e.pad) || e.pad < 0 || e.pad >= padslots)
    bad(file, lineNo, "pad wants a pad number 0 to " + std::to_string(padslots - 1) + ", not '" + ns + "'");
  if (what == "add" || what == "remove") {
    e.kind = what == "add" ? ScriptEvent::Kind::PadAdd : ScriptEvent::Kind::PadRemove;
  } else if (what == "button") {
    ls >> name >> arg;
    e.kind = ScriptEvent::Kind::PadButton;
    e.control = padbuttonbyname(name);
    if (e.control < 0) bad(file, lineNo, "unknown pad button '" + name + "'");
    // "up" sets nothing, since e.down starts out false.
    if (arg == "down") e.down = true;
    else if (arg != "up") bad(file, lineNo, "pad button wants down or up, not '" + arg + "'");
  } else if (what == "axis") {
    ls >> name >> arg;
    e.kind = ScriptEvent::Kind::PadAxis;
    e.control = padaxisbyname(name);
    if (e.control < 0) bad(file, lineNo, "unknown pad axis '" + name + "'");
    if (!parseInt(arg, e.value) || e.value < -32768 || e.value > 32767)
      bad(file, lineNo, "pad axis wants a value -32768 to 32767, not '" + arg + "'");
  } else {
    bad(file, lineNo, "pad wants add, remove, button or axis, not '" + what + "'");
  }
  if (ls >> extra) bad(file, lineNo, "unexpected '" + extra + "'");
}

}  // namespace

// Each event line is a frame number, a verb and the verb's own words. Blank lines and lines
// starting with # are skipped but still counted, so that an error names the line as an editor
// shows it.
std::vector<ScriptEvent> parseScript(const std::string& text, const std::string& file) {
  std::vector<ScriptEvent> out;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // A script with CRLF line ends would otherwise carry the \r into the characters of a text
    // event.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const size_t first = raw.find_first_not_of(" \t");
    if (first == std::string::npos || raw[first] == '#') continue;
    std::istringstream ls(raw);
    std::string frameS, verb;
    ls >> frameS >> verb;
    ScriptEvent e;
    // Frame 0 is allowed; step delivers such an event before frame 1.
    if (!parseInt(frameS, e.frame) || e.frame < 0) bad(file, lineNo, "bad frame number '" + frameS + "'");
    if (verb == "key") {
      std::string dir, name, extra;
      ls >> dir >> name;
      if (ls >> extra) bad(file, lineNo, "unexpected '" + extra + "'");
      if (dir == "down") e.kind = ScriptEvent::Kind::KeyDown;
      else if (dir == "up") e.kind = ScriptEvent::Kind::KeyUp;
      else bad(file, lineNo, "key wants down or up, not '" + dir + "'");
      e.key = keyByName(name);
      if (e.key < 0) bad(file, lineNo, "unknown key name '" + name + "'");
    } else if (verb == "text") {
      e.kind = ScriptEvent::Kind::Text;
      // Cut from the raw line and not read from the stream, which would swallow the spaces. Only
      // the one space after the verb goes: with two spaces before "a", the event types a space and
      // then "a".
      const size_t at = raw.find("text", raw.find(frameS) + frameS.size());
      std::string rest = raw.substr(at + 4);
      if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
      if (rest.empty()) bad(file, lineNo, "text without characters");
      e.chars = textChars(rest, file, lineNo);
    } else if (verb == "mouse") {
      std::string dir, xs, ys, btn, extra;
      ls >> dir >> xs >> ys;
      if (dir == "move") e.kind = ScriptEvent::Kind::MouseMove;
      else if (dir == "down") e.kind = ScriptEvent::Kind::MouseDown;
      else if (dir == "up") e.kind = ScriptEvent::Kind::MouseUp;
      else bad(file, lineNo, "mouse wants move, down or up, not '" + dir + "'");
      if (!parseInt(xs, e.x) || !parseInt(ys, e.y)) bad(file, lineNo, "mouse wants X Y");
      // The button may be left out and is then the left one. It is accepted after move too, where
      // deliver does not look at it.
      if (ls >> btn) {
        if (btn == "right") e.right = true;
        else if (btn != "left") bad(file, lineNo, "mouse button is left or right, not '" + btn + "'");
        if (ls >> extra) bad(file, lineNo, "unexpected '" + extra + "'");
      }
    } else if (verb == "pad") {
      padline(ls, e, file, lineNo);
    } else {
      bad(file, lineNo, verb.empty() ? "missing event" : "unknown event '" + verb + "'");
    }
    out.push_back(std::move(e));
  }
  // Stable, so that events of the same frame keep their order in the file, such as a key's down
  // before its up.
  std::stable_sort(out.begin(), out.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return out;
}

// The game is given the tap and not the platform, so its calls pass through the tap. plat_ is
// declared before tap_ and game_, so it is built before them and outlives them.
HeadlessDriver::HeadlessDriver(const HeadlessOptions& opt)
    : opt_(opt), plat_(std::make_unique<HeadlessPlatform>()), tap_(*plat_) {
  // step divides by the frame rate.
  if (opt_.fps <= 0) opt_.fps = 60;
  plat_->seed = opt_.seed;
  game_ = std::make_unique<Game>(tap_);
  game_->replay.tap = &tap_;
  game_->replay.record = opt_.record;
}

// Defined here because the header only declares HeadlessPlatform, and unique_ptr needs the whole
// type to delete it.
HeadlessDriver::~HeadlessDriver() = default;

void HeadlessDriver::start() {
  // The folder is changed first, so that relative data and home folders are looked up from it.
  // This holds for the whole process.
  if (!opt_.gameDir.empty()) std::filesystem::current_path(opt_.gameDir);
  setGameFolders(opt_.folders);
  // As the windowed game starts: a failure before the settings are read
  // stops at once (nothing is written over them); a later one shuts down in
  // order, settings written, before the error goes on to the caller.
  Game& g = *game_;
  FormCreate(g);
  startRest(g);
}

void HeadlessDriver::startReplay(const ReplayData& d) {
  if (!opt_.gameDir.empty()) std::filesystem::current_path(opt_.gameDir);
  setGameFolders(opt_.folders);
  Game& g = *game_;
  FormCreate(g);
  // The replay's settings go in after FormCreate and before the display and the load start in
  // startRest. The player comes last, on a loaded game; from then on step plays the replay.
  replaysettings(g, d);
  startRest(g);
  player_ = std::make_unique<ReplayPlayer>(g, d);
}

void HeadlessDriver::startRest(Game& g) {
  try {
    startDisplay(g);
    DGCScreen1Initialize(g);
  } catch (...) {
    // A second failure during the shutdown is only printed, so that the caller gets the first
    // error, the one that tells the cause.
    try {
      sulje(g);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "zarvo: while shutting down: %s\n", e.what());
    }
    throw;
  }
}

void HeadlessDriver::addEvents(const std::vector<ScriptEvent>& ev) {
  events_.insert(events_.end(), ev.begin(), ev.end());
  // Only the events not yet delivered are sorted; moving the earlier ones would make nextEvent_
  // point at the wrong event. One added for a frame already past goes out at the next step.
  std::stable_sort(events_.begin() + static_cast<long>(nextEvent_), events_.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
}

void HeadlessDriver::deliver(const ScriptEvent& e) {
  Game& g = *game_;
  switch (e.kind) {
    case ScriptEvent::Kind::KeyDown: plat_->press(e.key); break;
    case ScriptEvent::Kind::KeyUp: plat_->release(e.key); break;
    case ScriptEvent::Kind::Text:
      for (int c : e.chars) {
        // A character can end the game, and the rest of the text is then dropped.
        if (g.quitRequested) break;
        FormKeyPress(g, c);
      }
      break;
    case ScriptEvent::Kind::MouseMove: FormMouseMove(g, e.x, e.y); break;
    case ScriptEvent::Kind::MouseDown:
      // The left button is also a virtual key, so its state is set before the handler runs.
      if (!e.right) plat_->press(vk::LButton);
      FormMouseDown(g, e.right ? MouseButton::Right : MouseButton::Left, e.x, e.y);
      break;
    case ScriptEvent::Kind::MouseUp:
      if (!e.right) plat_->release(vk::LButton);
      FormMouseUp(g, e.right ? MouseButton::Right : MouseButton::Left, e.x, e.y);
      break;
    // A newly added pad starts with its buttons up and its axes at 0, whatever was set on the slot
    // before.
    case ScriptEvent::Kind::PadAdd: plat_->pads[e.pad] = {true, {}, {}}; break;
    case ScriptEvent::Kind::PadRemove: plat_->pads[e.pad] = {}; break;
    case ScriptEvent::Kind::PadButton:
      plat_->pads[e.pad].buttons[e.control] = e.down;
      break;
    case ScriptEvent::Kind::PadAxis:
      plat_->pads[e.pad].axes[e.control] = e.value;
      break;
  }
}

bool HeadlessDriver::step() {
  Game& g = *game_;
  if (g.quitRequested) return false;
  if (player_) {
    if (!player_->step()) return false;
    ++frames_;
    return true;
  }
  // frames_ takes this number only after the frame has run, so a game that quits while events are
  // delivered does not count it.
  const int frame = frames_ + 1;
  while (nextEvent_ < events_.size() && events_[nextEvent_].frame <= frame) {
    deliver(events_[nextEvent_++]);
    if (g.quitRequested) return false;
  }
  // The clock moves on by one frame's time before the frame runs.
  const uint64_t before = clockMicros_ / 1000;
  // Whole microseconds are summed and the milliseconds taken from the sum, so the fractions are
  // not lost at each frame. At 60 frames a second the sum goes 16666, 33332, 49998 and the clock
  // moves by 16, 17 and 16 ms.
  clockMicros_ += 1000000ULL / static_cast<uint64_t>(opt_.fps);
  plat_->now += static_cast<uint32_t>(clockMicros_ / 1000 - before);
  AppIdle(g);
  // Has to follow AppIdle: the presses are let go only after the frame could ask about them.
  plat_->endFrame();
  // Back on the menu the war is over, and a later war gets its shop again.
  if (g.app.screenmode == ScreenMode::menu) shopless_ = false;
  if (shopless_ && !g.quitRequested && g.app.screenmode == ScreenMode::viritys && passshop(g))
    replayframeend(g);  // the map was built between frames
  frames_ = frame;
  return !g.quitRequested;
}

HeadlessDriver::Clock HeadlessDriver::clock() const { return Clock{plat_->now, clockMicros_, frames_}; }

// Takes back the clock and the frame count only; events already delivered are not delivered again.
void HeadlessDriver::setClock(const Clock& c) {
  plat_->now = c.now;
  clockMicros_ = c.micros;
  frames_ = c.frames;
}

// Shares nextEvent_ with step, so a later step does not deliver these events a second time.
void HeadlessDriver::deliverUpTo(int frame) {
  while (nextEvent_ < events_.size() && events_[nextEvent_].frame <= frame && !game_->quitRequested)
    deliver(events_[nextEvent_++]);
}

// Counts from the start of the run: runTo(100) after 40 frames runs 60 more, and none when 100
// have already run.
void HeadlessDriver::runTo(int frames) {
  while (frames_ < frames && step()) {
  }
}

// A game that has already quit is not shut down a second time.
void HeadlessDriver::finish() {
  if (!game_->quitRequested) sulje(*game_);
}
