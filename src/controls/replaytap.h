// The tap between the game and its platform. Off, it passes every call on.
// Recording, it passes them on and keeps, frame by frame, every clock value
// the game was given, each key and pad answer that changed and the typed
// characters and mouse events the front end handed the game. Playing, it
// answers from a recorded frame instead, while the picture and the sound
// still go out through the platform.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/platform.h"
#include "state/net.h"

class ReplayWriter;

// What the front end handed the game between two frames.
struct ReplayEvent {
  enum class Kind : uint8_t { Text, MouseMove, MouseDown, MouseUp };
  Kind kind = Kind::Text;
  int code = 0;       // the character (Text)
  int x = 0, y = 0;   // the mouse position
  bool right = false; // the right button
};

// One frame as recorded: the clock values in the order asked, then the
// changes of the held keys and pads, then the events before the frame.
struct ReplayFrame {
  std::vector<uint32_t> ticks;
  struct Change {
    uint8_t kind = 0;  // 0 key, 1 pad present, 2 pad button, 3 pad axis, 4 a network war's rider's controls
    int slot = 0;      // the pad (the rider)
    int index = 0;     // the key, button or axis
    int value = 0;
  };
  std::vector<Change> changes;
  std::vector<ReplayEvent> events;
};

std::string encodeframe(const ReplayFrame& f, uint32_t& lasttick);
// ReplayError names `what` for a broken frame.
ReplayFrame decodeframe(const std::string& bytes, uint32_t& lasttick, const std::string& what);

class ReplayTap : public Platform {
 public:
  enum class Mode { Off, Record, Play };
  explicit ReplayTap(Platform& inner);
  ~ReplayTap() override;

  uint32_t tickCount() override;
  uint32_t randomSeed() override { return inner_.randomSeed(); }
  bool keyDown(int vk) override;
  void present(const Surface& screen) override;
  void beep() override { inner_.beep(); }
  void quit() override { inner_.quit(); }
  void startAudio(AudioSource& source) override { inner_.startAudio(source); }
  void stopAudio() override { inner_.stopAudio(); }
  bool padPresent(int slot) override;
  bool padButton(int slot, PadButton b) override;
  int padAxis(int slot, PadAxis a) override;
  void padRumble(int slot, int low, int high, int ms) override {
    if (mode_ != Mode::Play) inner_.padRumble(slot, low, high, ms);
  }

  Mode mode() const { return mode_; }
  Platform& inner() { return inner_; }
  // Recording begins: the known answers are forgotten (as a player's are).
  void record(std::unique_ptr<ReplayWriter> out);
  // The file the recording under way goes to, once it can be begun.
  void attach(std::unique_ptr<ReplayWriter> out);
  // The clock value the last frame ended on (recording).
  uint32_t lasttick() const { return lasttick_; }
  // An event the front end hands the game; kept while recording.
  void event(const ReplayEvent& e);
  // The frame that just ran, encoded; the next one begins.
  std::string endframe();
  // A network war: both riders' controls in the frame about to run, kept
  // with the frame when they changed; played back, those of the frame.
  void netbits(const std::array<NetBits, 2>& bits) {
    netnow_ = bits;
    netgiven_ = true;
  }
  const std::array<NetBits, 2>& netheld() const { return netnow_; }
  // What the recording holds as a frame begins: a frame played again after
  // it is recorded anew from there (back() drops what was written since).
  struct Mark {
    ReplayFrame frame;
    uint32_t lasttick = 0;
    std::array<bool, vk::Count> keys{};
    std::array<bool, padslots> present{};
    std::array<std::array<bool, padbuttons>, padslots> buttons{};
    std::array<std::array<int, padaxes>, padslots> axes{};
    std::array<NetBits, 2> netnow{};
    std::array<int32_t, 2> netknown{};
    bool netgiven = false;
    uint64_t written = 0;  // the writer's bytes
  };
  Mark mark() const;
  void back(const Mark& m);
  // The writer of the recording under way (none when not recording).
  ReplayWriter* writer() { return out_.get(); }
  // Stops recording; the writer goes to the caller.
  std::unique_ptr<ReplayWriter> stop();
  // Plays a frame: its key and pad changes hold from now on, and the clock
  // gives its values in turn (the last one again past them).
  void play(const ReplayFrame& f);
  void off() { mode_ = Mode::Off; }
  // Frames played faster than the screen shows them are not presented.
  void hide(bool hidden) { hidden_ = hidden; }
  // Keeps a copy of every picture presented, shown or hidden, for a viewer
  // that shows the last one (null before the first).
  void keepShown(bool keep) { keep_ = keep; }
  const Surface* shown() const { return shown_.get(); }

 private:
  void reset();
  void note(uint8_t kind, int slot, int index, int value);
  Platform& inner_;
  Mode mode_ = Mode::Off;
  bool hidden_ = false;
  bool keep_ = false;
  std::unique_ptr<Surface> shown_;
  std::unique_ptr<ReplayWriter> out_;
  ReplayFrame frame_;  // recording: the frame so far
  uint32_t lasttick_ = 0;
  std::vector<uint32_t> ticks_;  // playing: this frame's clock
  size_t tickat_ = 0;
  uint32_t tick_ = 0;
  std::array<bool, vk::Count> keys_{};
  std::array<bool, padslots> present_{};
  std::array<std::array<bool, padbuttons>, padslots> buttons_{};
  std::array<std::array<int, padaxes>, padslots> axes_{};
  std::array<NetBits, 2> netnow_{};
  std::array<int32_t, 2> netknown_{-1, -1};  // none yet: the first frame keeps both
  bool netgiven_ = false;
};
