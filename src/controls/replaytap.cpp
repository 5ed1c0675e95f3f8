/*
 * Turns one recorded frame into bytes and back, and runs the tap that fills such frames from live
 * answers or answers from them. While recording, a key or pad answer is noted only when it differs
 * from the last one kept, so the arrays hold the same state that a playing tap rebuilds by
 * applying the changes in order. Clock values are stored as steps from a running last tick. Both
 * sides start from the cleared state of reset(), so frames must be decoded and played in the order
 * recorded, from the first one on.
 */
#include "controls/replaytap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "files/replayfile.h"
#include "gfx/surface.h"

namespace {

bool padslot(int s) { return s >= 0 && s < padslots; }

}  // namespace

// Each clock value is written as its signed step from the one before: with `lasttick` 1000, the
// values 1016, 1016, 1033 become 16, 0, 17, and `lasttick` ends at 1033 for the next frame. The
// unsigned subtraction keeps the step small even when the clock wraps past zero.
std::string encodeframe(const ReplayFrame& f, uint32_t& lasttick) {
  ByteWriter w;
  w.varint(f.ticks.size());
  for (uint32_t t : f.ticks) {
    w.svarint(static_cast<int32_t>(t - lasttick));
    lasttick = t;
  }
  w.varint(f.changes.size());
  for (const ReplayFrame::Change& c : f.changes) {
    w.u8(c.kind);
    // A key belongs to no pad, so its slot is left out; decodeframe must skip it on the same test.
    if (c.kind != 0) w.u8(static_cast<uint8_t>(c.slot));
    w.varint(static_cast<uint64_t>(c.index));
    w.svarint(c.value);
  }
  w.varint(f.events.size());
  for (const ReplayEvent& e : f.events) {
    w.u8(static_cast<uint8_t>(e.kind));
    if (e.kind == ReplayEvent::Kind::Text) {
      w.varint(static_cast<uint64_t>(e.code & 0xFF));
    } else {
      w.svarint(e.x);
      w.svarint(e.y);
      w.u8(e.right ? 1 : 0);
    }
  }
  return w.out;
}

ReplayFrame decodeframe(const std::string& bytes, uint32_t& lasttick, const std::string& what) {
  ByteReader r(bytes, what);
  ReplayFrame f;
  const uint64_t nt = r.varint();
  // Each value takes at least one byte, so a count above the frame's size is false and is refused
  // before the loop trusts it. The changes and events are checked alike.
  if (nt > bytes.size()) r.fail("too many clock values");
  for (uint64_t i = 0; i < nt; ++i) {
    lasttick += static_cast<uint32_t>(static_cast<int32_t>(r.svarint()));
    f.ticks.push_back(lasttick);
  }
  const uint64_t nc = r.varint();
  if (nc > bytes.size()) r.fail("too many changes");
  for (uint64_t i = 0; i < nc; ++i) {
    ReplayFrame::Change c;
    c.kind = r.u8();
    // Checked before anything else, as the kind picks the entry of both tables below.
    if (c.kind > 4) r.fail("an unknown change " + std::to_string(c.kind));
    if (c.kind != 0) c.slot = r.u8();
    const uint64_t index = r.varint();
    const int64_t value = r.svarint();
    // Each number named with the range it must lie in.
    const auto in = [&](int64_t v, int64_t lo, int64_t hi, const char* what) {
      if (v < lo || v > hi)
        r.fail(std::string(what) + " " + std::to_string(v) + " outside " + std::to_string(lo) + " .. " +
               std::to_string(hi));
    };
    // play() indexes its arrays with slot and index unchecked, so the ranges have to be enforced
    // here.
    if (c.kind == 4) in(c.slot, 0, 1, "a rider");
    else if (c.kind != 0) in(c.slot, 0, padslots - 1, "a pad slot");
    constexpr const char* kIndexNames[] = {"a key", "a pad's presence", "a pad button", "a pad axis",
                                           "a rider's controls"};
    const int64_t count[] = {vk::Count, 1, padbuttons, padaxes, 1};
    // The index is unsigned and may exceed what int64_t holds; capped first, it is reported as too
    // large and not as negative.
    in(static_cast<int64_t>(std::min<uint64_t>(index, INT64_MAX)), 0, count[c.kind] - 1, kIndexNames[c.kind]);
    if (c.kind == 4) in(value, 0, 65535, "a rider's controls");
    else in(value, -32768, 32767, "a key or pad's value");
    c.index = static_cast<int>(index);
    c.value = static_cast<int>(value);
    f.changes.push_back(c);
  }
  const uint64_t ne = r.varint();
  if (ne > bytes.size()) r.fail("too many events");
  for (uint64_t i = 0; i < ne; ++i) {
    ReplayEvent e;
    const uint8_t k = r.u8();
    if (k > 3) r.fail("an unknown event " + std::to_string(k));
    e.kind = static_cast<ReplayEvent::Kind>(k);
    if (e.kind == ReplayEvent::Kind::Text) {
      e.code = static_cast<int>(r.varint() & 0xFF);
    } else {
      e.x = static_cast<int>(r.svarint());
      e.y = static_cast<int>(r.svarint());
      e.right = r.u8() != 0;
    }
    f.events.push_back(e);
  }
  if (!r.done()) r.fail("bytes left over in a frame");
  return f;
}

ReplayTap::ReplayTap(Platform& inner) : inner_(inner) {}
// Defined here, where ReplayWriter and Surface are complete, as the unique_ptr members need for
// deleting them.
ReplayTap::~ReplayTap() = default;

// The state before a first frame: nothing held, axes at 0. A key already down when recording
// begins therefore counts as a change at its first poll.
void ReplayTap::reset() {
  frame_ = ReplayFrame{};
  lasttick_ = 0;
  ticks_.clear();
  tickat_ = 0;
  tick_ = 0;
  keys_ = {};
  present_ = {};
  buttons_ = {};
  axes_ = {};
  netknown_ = {-1, -1};
}

// `out` may be null: frames gather in memory at once, and attach() brings the writer later without
// a reset, so what was noted in between is kept.
void ReplayTap::record(std::unique_ptr<ReplayWriter> out) {
  reset();
  out_ = std::move(out);
  mode_ = Mode::Record;
}

void ReplayTap::attach(std::unique_ptr<ReplayWriter> out) { out_ = std::move(out); }

// The unfinished frame is dropped. The writer is handed over unfinished, or null if none was
// attached; finishing the file is the caller's part.
std::unique_ptr<ReplayWriter> ReplayTap::stop() {
  mode_ = Mode::Off;
  frame_ = ReplayFrame{};
  return std::move(out_);
}

ReplayTap::Mark ReplayTap::mark() const {
  return Mark{frame_, lasttick_, keys_, present_, buttons_, axes_, netnow_, netknown_, netgiven_,
              out_ ? out_->written() : 0};
}

// The known answers go back along with the frame. Were a key pressed after the mark still counted
// as known, playing the frame again would note no change and the recording would lose the press.
void ReplayTap::back(const Mark& m) {
  if (mode_ != Mode::Record) return;
  frame_ = m.frame;
  lasttick_ = m.lasttick;
  keys_ = m.keys;
  present_ = m.present;
  buttons_ = m.buttons;
  axes_ = m.axes;
  netnow_ = m.netnow;
  netknown_ = m.netknown;
  netgiven_ = m.netgiven;
  if (out_) out_->rewind(m.written);
}

void ReplayTap::note(uint8_t kind, int slot, int index, int value) {
  frame_.changes.push_back({kind, slot, index, value});
}

void ReplayTap::present(const Surface& screen) {
  // The copy comes before the test for hidden, so hidden pictures are kept too. The surface is
  // made anew only when the size changes.
  if (keep_) {
    if (!shown_ || shown_->width() != screen.width() || shown_->height() != screen.height())
      shown_ = std::make_unique<Surface>(screen.width(), screen.height());
    std::memcpy(shown_->data(), screen.data(), static_cast<size_t>(screen.pitch()) * screen.height());
  }
  if (!hidden_) inner_.present(screen);
}

// Every call is recorded, repeated values included, because playback hands them out by order of
// asking. With 100 and 116 recorded, three calls give 100, 116, 116; a frame without values goes
// on giving the last one.
uint32_t ReplayTap::tickCount() {
  if (mode_ == Mode::Play) {
    if (tickat_ < ticks_.size()) tick_ = ticks_[tickat_++];
    return tick_;
  }
  const uint32_t t = inner_.tickCount();
  if (mode_ == Mode::Record) frame_.ticks.push_back(t);
  return t;
}

bool ReplayTap::keyDown(int vk) {
  // A key outside the table cannot be recorded. In play it reads as up, so the live keyboard does
  // not leak into the replay.
  if (vk < 0 || vk >= vk::Count) return mode_ == Mode::Play ? false : inner_.keyDown(vk);
  if (mode_ == Mode::Play) return keys_[vk];
  const bool v = inner_.keyDown(vk);
  // A key held over many polls gives one change when first seen down and one when seen up again.
  if (mode_ == Mode::Record && v != keys_[vk]) {
    note(0, 0, vk, v);
    keys_[vk] = v;
  }
  return v;
}

bool ReplayTap::padPresent(int slot) {
  if (!padslot(slot)) return mode_ == Mode::Play ? false : inner_.padPresent(slot);
  if (mode_ == Mode::Play) return present_[slot];
  const bool v = inner_.padPresent(slot);
  if (mode_ == Mode::Record && v != present_[slot]) {
    note(1, slot, 0, v);
    present_[slot] = v;
  }
  return v;
}

bool ReplayTap::padButton(int slot, PadButton b) {
  const int i = static_cast<int>(b);
  if (!padslot(slot) || i < 0 || i >= padbuttons) return mode_ == Mode::Play ? false : inner_.padButton(slot, b);
  if (mode_ == Mode::Play) return buttons_[slot][i];
  const bool v = inner_.padButton(slot, b);
  if (mode_ == Mode::Record && v != buttons_[slot][i]) {
    note(2, slot, i, v);
    buttons_[slot][i] = v;
  }
  return v;
}

int ReplayTap::padAxis(int slot, PadAxis a) {
  const int i = static_cast<int>(a);
  if (!padslot(slot) || i < 0 || i >= padaxes) return mode_ == Mode::Play ? 0 : inner_.padAxis(slot, a);
  if (mode_ == Mode::Play) return axes_[slot][i];
  const int v = inner_.padAxis(slot, a);
  if (mode_ == Mode::Record && v != axes_[slot][i]) {
    note(3, slot, i, v);
    axes_[slot][i] = v;
  }
  return v;
}

void ReplayTap::event(const ReplayEvent& e) {
  if (mode_ == Mode::Record) frame_.events.push_back(e);
}

// Call once per frame, in order: encoding moves `lasttick_` on and the frame is then emptied, so
// the returned bytes are its only copy. The riders' controls join the changes here, and only once
// netbits() has been called.
std::string ReplayTap::endframe() {
  if (netgiven_)
    for (int p = 0; p < 2; ++p)
      if (netknown_[p] != netnow_[p]) {
        note(4, p, 0, netnow_[p]);
        netknown_[p] = netnow_[p];
      }
  std::string bytes = encodeframe(frame_, lasttick_);
  frame_ = ReplayFrame{};
  return bytes;
}

// Entering play from another mode clears the state; between played frames it carries over, since a
// frame holds changes only. All of them apply before the game asks, so the last change to a key
// holds for the whole frame.
void ReplayTap::play(const ReplayFrame& f) {
  if (mode_ != Mode::Play) reset();
  mode_ = Mode::Play;
  for (const ReplayFrame::Change& c : f.changes) {
    switch (c.kind) {
      case 0: keys_[c.index] = c.value != 0; break;
      case 1: present_[c.slot] = c.value != 0; break;
      case 2: buttons_[c.slot][c.index] = c.value != 0; break;
      case 4: netnow_[c.slot] = static_cast<NetBits>(c.value); break;
      // Kind 3, the pad axes: decodeframe lets through nothing above 4.
      default: axes_[c.slot][c.index] = c.value; break;
    }
  }
  ticks_ = f.ticks;
  tickat_ = 0;
}
