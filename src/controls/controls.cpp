/*
 * Answers whether a control is held, whoever drives: a person's keys or pad, a computer rider, or
 * another source. The pads are polled in the padstep that takes a ControlsState, which stores
 * buttons, sticks and the slot each player rides with; the queries read that record, so it has to
 * run before them each frame. A source set in g.ctl.source comes first and hides the local keys
 * and pads from controlheld and sharedheld. localcontrols does not ask it, so the machine's own
 * rider can still be packed into network bits.
 */
#include "controls/controls.h"

#include <cstdlib>
#include <string>

#include "controls/computer.h"
#include "controls/source.h"
#include "lang/tr.h"
#include "state/game.h"

namespace {

// A masked button reads as up until padstep has seen it let go.
bool button(const ControlsState& c, int slot, PadButton b) {
  return c.buttons[slot][static_cast<int>(b)] && !c.masked[slot][static_cast<int>(b)];
}

// The riding control a keyboard shop control sits on.
int ridingof(Control k) {
  // For the keyboard only: the shop borrows the riding keys, so Buy is looked up as the key bound
  // to Fire. On a pad Buy sits on A, which padcontrolheld settles by itself.
  switch (k) {
    case Control::Prev: return static_cast<int>(Control::Throttle);
    case Control::Next: return static_cast<int>(Control::Brake);
    case Control::FiveOn: return static_cast<int>(Control::Right);
    case Control::FiveBack: return static_cast<int>(Control::Left);
    case Control::Buy: return static_cast<int>(Control::Fire);
    case Control::Sell: return static_cast<int>(Control::NextWeapon);
    default: return static_cast<int>(k);
  }
}

// Held past stickon, let go under stickoff.
bool hysteresis(bool was, int v) { return was ? v > stickoff : v > stickon; }

// Left and up are the negative ends of the axes, hence the changed signs. Each flag is fed its own
// last value, so a stick resting between the two limits keeps the state it had.
void readaxes(ControlsState& c, Platform& plat, int slot) {
  PadHeld& h = c.held[slot];
  const int x = plat.padAxis(slot, PadAxis::LeftX);
  const int y = plat.padAxis(slot, PadAxis::LeftY);
  h.left = hysteresis(h.left, -x);
  h.right = hysteresis(h.right, x);
  h.up = hysteresis(h.up, -y);
  h.down = hysteresis(h.down, y);
  h.triggerleft = hysteresis(h.triggerleft, plat.padAxis(slot, PadAxis::TriggerLeft));
  h.triggerright = hysteresis(h.triggerright, plat.padAxis(slot, PadAxis::TriggerRight));
}

// -1 when the slot rides no bike; padstep then may give it one.
int riderof(const ControlsState& c, int slot) {
  for (int p = 0; p < 2; ++p)
    if (c.pad[p] == slot) return p;
  return -1;
}

// Which pad rides which bike; the right-hand bike is player 0's.
std::string padmessage(const ControlsState& c) {
  std::string m;
  for (int p = 0; p < 2; ++p) {
    if (c.pad[p] < 0) continue;
    if (!m.empty()) m += "   ";
    m += fill(p == 0 ? N_("ohjain {1} - oikea pyörä") : N_("ohjain {1} - vasen pyörä"), {std::to_string(c.pad[p] + 1)});
  }
  return m;
}

}  // namespace

// p indexes the bindings unchecked, so callers pass 0 or 1.
int controlkey(const ControlsState& c, int p, Control k) { return c.keys[p][ridingof(k)]; }

bool padcontrolheld(const ControlsState& c, int p, Control k) {
  if (p < 0 || p > 1) return false;
  const int s = c.pad[p];
  if (s < 0 || s >= padslots || !c.present[s]) return false;
  const PadHeld& h = c.held[s];
  // Some buttons answer for two controls: the d-pad's right is both Right and FiveOn, A both
  // Throttle and Buy, and the caller's question picks the meaning. Sticks and triggers work riding
  // controls alone and are not masked.
  switch (k) {
    case Control::Left: return button(c, s, PadButton::DpadLeft) || h.left;
    case Control::Right: return button(c, s, PadButton::DpadRight) || h.right;
    case Control::Throttle: return button(c, s, PadButton::A) || h.triggerright;
    case Control::Brake: return button(c, s, PadButton::B) || h.triggerleft;
    case Control::Fire: return button(c, s, PadButton::X) || button(c, s, PadButton::RightShoulder);
    case Control::NextWeapon: return button(c, s, PadButton::Y) || button(c, s, PadButton::LeftShoulder);
    case Control::Prev: return button(c, s, PadButton::DpadUp);
    case Control::Next: return button(c, s, PadButton::DpadDown);
    case Control::FiveOn: return button(c, s, PadButton::DpadRight);
    case Control::FiveBack: return button(c, s, PadButton::DpadLeft);
    case Control::Buy: return button(c, s, PadButton::A);
    case Control::Sell: return button(c, s, PadButton::B);
  }
  return false;
}

bool controlheld(Game& g, int p, Control k) {
  if (p < 0 || p > 1) return false;
  // Another source (a network war's lockstep) answers for both riders.
  if (g.ctl.source) return g.ctl.source->controlheld(p, k);
  // A computer rider's controls are its own; the keys and pad of a person
  // do not drive its bike.
  if (computerrider(g, p)) return computerheld(g, p, k);
  // A key code of 0 or less counts as unbound and leaves the pad to answer.
  const int key = controlkey(g.ctl, p, k);
  if (key > 0 && keydown(g, key)) return true;
  return padcontrolheld(g.ctl, p, k);
}

bool sharedheld(Game& g, Shared s) {
  if (g.ctl.source) return g.ctl.source->sharedheld(s);
  // Indexed by the value of Shared, so the order here has to follow that enum.
  static constexpr int keys[] = {vk::Escape, vk::Return, vk::F10};
  if (keydown(g, keys[static_cast<int>(s)])) return true;
  if (s == Shared::Continue && computercontinues(g)) return true;
  const ControlsState& c = g.ctl;
  for (int p = 0; p < 2; ++p) {
    const int slot = c.pad[p];
    if (slot < 0 || slot >= padslots || !c.present[slot]) continue;
    switch (s) {
      case Shared::Escape:
        if (button(c, slot, PadButton::Start)) return true;
        break;
      case Shared::Continue:
        if (button(c, slot, PadButton::A) || button(c, slot, PadButton::Start)) return true;
        break;
      case Shared::Abandon:
        if (button(c, slot, PadButton::Back)) return true;
        break;
    }
  }
  return false;
}

bool padstep(Game& g) {
  // Another source reads the pads for its rider (a network war's lockstep).
  if (g.ctl.source) return false;
  return padstep(g.ctl, g.plat, g.app.screenmode);
}

bool padstep(ControlsState& c, Platform& plat, ScreenMode mode) {
  // Buttons held as the result screen or the shop opens were meant for the
  // screen before (throttle on A, going on with A): they count once let go.
  const bool newscreen = mode != c.lastmode && (mode == ScreenMode::loppu || mode == ScreenMode::viritys);
  c.lastmode = mode;
  bool removed = false;
  for (int s = 0; s < padslots; ++s) {
    // Kept before the new read overwrites it, so the two records differ by just this frame's
    // changes.
    c.prevbuttons[s] = c.buttons[s];
    if (!plat.padPresent(s)) {
      if (c.present[s]) {
        const int p = riderof(c, s);
        if (p >= 0) {
          // Freed at once, so a pad in a later slot can take the place within this same pass.
          c.pad[p] = -1;
          if (mode == ScreenMode::peli) removed = true;
        }
      }
      c.present[s] = false;
      // Wiped so that a pad coming back starts with nothing held; a button already down at that
      // moment then counts as a press.
      c.held[s] = PadHeld{};
      c.buttons[s] = {};
      c.prevbuttons[s] = {};
      c.masked[s] = {};
      continue;
    }
    bool pressed = false;
    for (int b = 0; b < padbuttons; ++b) {
      const bool now = plat.padButton(s, static_cast<PadButton>(b));
      if (now && !c.buttons[s][b]) pressed = true;
      c.buttons[s][b] = now;
      // On the opening frame the mask is exactly the set of buttons down. Afterwards bits are only
      // cleared, at release, so a fresh press gets through.
      if (newscreen) c.masked[s][b] = now;
      else if (!now) c.masked[s][b] = false;
    }
    c.present[s] = true;
    readaxes(c, plat, s);
    // Slots are visited in ascending order: when two pads press in the same frame, the lower slot
    // gets the first free player.
    if (pressed && riderof(c, s) < 0) {
      for (int p = 0; p < 2; ++p) {
        if (c.pad[p] >= 0) continue;
        c.pad[p] = s;
        break;
      }
    }
  }
  c.padmessage = padmessage(c);
  return removed;
}

// Pad answers come from the record c, so padstep has to have run on it this frame; keys are read
// from the platform directly.
NetBits localcontrols(const ControlsState& c, Platform& plat) {
  NetBits bits = 0;
  // Bit k stands for the Control of value k, and the shared keys follow from bit netshared: Return
  // or the pad's A sets bit netshared + 1.
  for (int k = 0; k < netshared; ++k) {
    const int key = controlkey(c, 0, static_cast<Control>(k));
    if ((key > 0 && plat.keyDown(key)) || padcontrolheld(c, 0, static_cast<Control>(k))) bits |= 1u << k;
  }
  static constexpr int shared[] = {vk::Escape, vk::Return, vk::F10};
  for (int s = 0; s < 3; ++s) {
    bool held = plat.keyDown(shared[s]);
    const int slot = c.pad[0];
    if (!held && slot >= 0 && slot < padslots && c.present[slot]) {
      if (s == 0) held = button(c, slot, PadButton::Start);
      if (s == 1) held = button(c, slot, PadButton::A) || button(c, slot, PadButton::Start);
      if (s == 2) held = button(c, slot, PadButton::Back);
    }
    if (held) bits |= 1u << (netshared + s);
  }
  if (plat.keyDown(vk::P)) bits |= 1u << netpausebit;
  return static_cast<NetBits>(bits);
}

void rumble(Game& g, int p, Rumble kind) {
  if (!g.ctl.rumble || p < 0 || p > 1) return;
  const int s = g.ctl.pad[p];
  if (s < 0) return;
  if (kind == Rumble::Hit) g.plat.padRumble(s, 0x6000, 0xA000, 150);
  else g.plat.padRumble(s, 0xFFFF, 0xFFFF, 700);
}
