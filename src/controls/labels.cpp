#include "controls/labels.h"

#include "controls/computer.h"
#include "controls/controls.h"
#include "files/keynames.h"
#include "state/game.h"

namespace {

// The keys and pad of this machine that work player p.
int sourceof(const Game& g, int p) { return g.net.active ? 0 : p; }

bool padrides(const Game& g, int p) {
  const int s = g.ctl.pad[sourceof(g, p)];
  return s >= 0 && s < padslots && g.ctl.present[s];
}

const char* padword(Control k) {
  switch (k) {
    case Control::Left:
    case Control::FiveBack: return "vasen";
    case Control::Right:
    case Control::FiveOn: return "oikea";
    case Control::Throttle:
    case Control::Buy: return "a";
    case Control::Brake:
    case Control::Sell: return "b";
    case Control::Fire: return "x";
    case Control::NextWeapon: return "y";
    case Control::Prev: return "ylös";
    case Control::Next: return "alas";
  }
  return "";
}

}  // namespace

std::string keyword(int code) {
  switch (code) {
    case vk::Left: return "nuoli vasen";
    case vk::Right: return "nuoli oikea";
    case vk::Up: return "nuoli ylös";
    case vk::Down: return "nuoli alas";
    case vk::Section: return "ykkösen vasen";
    case 44: return "välilyönti";  // the space bar
    case vk::Return: return "enter";
    case vk::Control: return "ctrl";
    default: return keylabel(code);
  }
}

bool ridenhere(const Game& g, int p) {
  if (p < 0 || p > 1) return false;
  if (g.net.active) return (p == 0) == g.net.host;
  return !computerrider(g, p);
}

std::string controlname(const Game& g, int p, Control k) {
  if (!ridenhere(g, p)) return "";
  if (padrides(g, p)) return padword(k);
  return keyword(controlkey(g.ctl, sourceof(g, p), k));
}

std::string movenames(const Game& g, int p) {
  if (!ridenhere(g, p)) return "";
  if (padrides(g, p)) return "ristiohjain";
  const KeyBindings& k = g.ctl.keys[sourceof(g, p)];
  const int i = static_cast<int>(Control::Left), r = static_cast<int>(Control::Right);
  const int t = static_cast<int>(Control::Throttle), b = static_cast<int>(Control::Brake);
  if (k[i] == vk::Left && k[r] == vk::Right && k[t] == vk::Up && k[b] == vk::Down) return "nuolet";
  return keyword(k[t]) + " " + keyword(k[b]) + " " + keyword(k[i]) + " " + keyword(k[r]);
}
