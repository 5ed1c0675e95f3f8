/*
 * Turns a player's control into the word the screens show for it. controlname and movenames first
 * ask ridenhere and give an empty string for a rider this machine does not work; then a riding
 * pad's words win over the bound keys. In a network war the bindings and pad of player 0 serve the
 * local rider, whichever bike that is.
 */
#include "controls/labels.h"

#include "controls/computer.h"
#include "controls/controls.h"
#include "files/keynames.h"
#include "lang/tr.h"
#include "state/game.h"

namespace {

// The keys and pad of this machine that work player p.
int sourceof(const Game& g, int p) { return g.net.active ? 0 : p; }

// A pad that is assigned but not present does not count, and the names fall back to the keys.
bool padrides(const Game& g, int p) {
  const int s = g.ctl.pad[sourceof(g, p)];
  return s >= 0 && s < padslots && g.ctl.present[s];
}

// N_ only marks a word for translation; controlname puts the result through tr.
const char* padword(Control k) {
  switch (k) {
    case Control::Left:
    case Control::FiveBack: return N_("vasen");
    case Control::Right:
    case Control::FiveOn: return N_("oikea");
    case Control::Throttle:
    case Control::Buy: return "a";
    case Control::Brake:
    case Control::Sell: return "b";
    case Control::Fire: return "x";
    case Control::NextWeapon: return "y";
    case Control::Prev: return N_("ylös");
    case Control::Next: return N_("alas");
  }
  return "";
}

// The keys with a common Finnish name; null for the others.
const char* keywordfi(int code) {
  switch (code) {
    case vk::Left: return N_("nuoli vasen");
    case vk::Right: return N_("nuoli oikea");
    case vk::Up: return N_("nuoli ylös");
    case vk::Down: return N_("nuoli alas");
    case vk::Section: return N_("ykkösen vasen");
    case 44: return N_("välilyönti");  // the space bar
    case vk::Return: return "enter";
    case vk::Control: return "ctrl";
    default: return nullptr;
  }
}

}  // namespace

std::string keyword(int code) {
  if (const char* w = keywordfi(code)) return tr(w);
  return keylabel(code);
}

bool ridenhere(const Game& g, int p) {
  if (p < 0 || p > 1) return false;
  // The host rides player 0 and the other machine player 1, so just one p is true on each side.
  if (g.net.active) return (p == 0) == g.net.host;
  return !computerrider(g, p);
}

std::string controlname(const Game& g, int p, Control k) {
  if (!ridenhere(g, p)) return "";
  if (padrides(g, p)) return tr(padword(k));
  return keyword(controlkey(g.ctl, sourceof(g, p), k));
}

std::string movenames(const Game& g, int p) {
  if (!ridenhere(g, p)) return "";
  if (padrides(g, p)) return _("ristiohjain");
  const KeyBindings& k = g.ctl.keys[sourceof(g, p)];
  const int i = static_cast<int>(Control::Left), r = static_cast<int>(Control::Right);
  const int t = static_cast<int>(Control::Throttle), b = static_cast<int>(Control::Brake);
  // One word will do only while all four keys are the arrows in their usual places; a single
  // rebound key brings the four separate names.
  if (k[i] == vk::Left && k[r] == vk::Right && k[t] == vk::Up && k[b] == vk::Down) return _("nuolet");
  return keyword(k[t]) + " " + keyword(k[b]) + " " + keyword(k[i]) + " " + keyword(k[r]);
}
