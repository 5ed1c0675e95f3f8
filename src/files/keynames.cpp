/*
 * Translates between key codes and their written names, and looks up pad buttons and axes by name.
 * The alias table is consulted before SDL in both directions, so a name from keyname leads
 * keybyname back to the same code. keylabel starts from keyname but rewrites the result for
 * display, so a label need not be readable by keybyname. Failure is told by the return value: an
 * empty name, a "-" label or -1.
 */
#include "files/keynames.h"

#include <SDL.h>

#include <cctype>
#include <map>

#include "platform/keys.h"
#include "platform/pad.h"

// The look-ups below cast SDL's numbers straight to int, so PadButton and PadAxis must number
// their entries as SDL does. A mismatch in a compared entry or in the count stops the build.
static_assert(static_cast<int>(PadButton::A) == SDL_CONTROLLER_BUTTON_A &&
              static_cast<int>(PadButton::Start) == SDL_CONTROLLER_BUTTON_START &&
              static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT &&
              static_cast<int>(PadButton::Touchpad) == SDL_CONTROLLER_BUTTON_TOUCHPAD &&
              padbuttons == SDL_CONTROLLER_BUTTON_MAX,
              "pad buttons in SDL's order");
static_assert(static_cast<int>(PadAxis::LeftX) == SDL_CONTROLLER_AXIS_LEFTX &&
              static_cast<int>(PadAxis::TriggerRight) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT &&
              padaxes == SDL_CONTROLLER_AXIS_MAX,
              "pad axes in SDL's order");

namespace {

struct Alias {
  int code;
  const char* name;
};
// "Return" is not listed, so it goes to SDL and gives scancode 40, while "Enter" gives vk::Return.
constexpr Alias kAliases[] = {{vk::Return, "Enter"}, {vk::Control, "Ctrl"}, {vk::LButton, "Mouse"}};

std::string lower(std::string s) {
  // std::tolower is undefined for negative values, which the bytes of a UTF-8 letter can be where
  // char is signed.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string keyname(int code) {
  for (const Alias& a : kAliases)
    if (a.code == code) return a.name;
  // 0 is SDL's unknown scancode, and codes from vk::Physical up must not reach SDL as scancodes.
  if (code <= 0 || code >= vk::Physical) return "";
  const char* n = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
  // A name SDL gives two keys (158 and 40 are both "Return") reads back as
  // the first of them: the others go by number.
  if (n && *n && SDL_GetScancodeFromName(n) == static_cast<SDL_Scancode>(code)) return n;
  // Code 158 becomes "Scancode 158", which keybyname turns back into 158.
  return "Scancode " + std::to_string(code);
}

int keybyname(const std::string& name) {
  const std::string l = lower(name);
  if (l.empty()) return -1;
  for (const Alias& a : kAliases)
    if (lower(a.name) == l) return a.code;
  const std::string prefix = "scancode ";
  if (l.rfind(prefix, 0) == 0) {
    const std::string num = l.substr(prefix.size());
    // The length limit keeps std::stoi from overflowing and the empty test keeps it from throwing:
    // "scancode 007" gives 7, "scancode 1000" gives -1.
    if (num.empty() || num.size() > 3 || num.find_first_not_of("0123456789") != std::string::npos) return -1;
    const int code = std::stoi(num);
    return code > 0 && code < vk::Physical ? code : -1;
  }
  const SDL_Scancode sc = SDL_GetScancodeFromName(name.c_str());
  if (sc == SDL_SCANCODE_UNKNOWN) return -1;
  return static_cast<int>(sc);
}

std::string keylabel(int code) {
  static const std::map<char, const char*> marks = {
      {'`', "grave"},    {'\'', "apostrophe"}, {',', "comma"},     {';', "semicolon"}, {'=', "equals"},
      {'[', "left bracket"}, {']', "right bracket"}, {'\\', "backslash"}, {'#', "hash"},  {'+', "plus"},
  };
  const std::string n = keyname(code);
  if (n.empty()) return "-";
  std::string out;
  for (char c : n) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == ' ' || c == '-' || c == '.' || c == '/' || c == '*') {
      out += static_cast<char>(std::tolower(u));
      continue;
    }
    const auto it = marks.find(c);
    if (it == marks.end()) continue;  // a mark the font lacks and no word for it
    // "Keypad +" already ends in a blank when the mark comes, so it becomes "keypad plus" with a
    // single space.
    if (!out.empty() && out.back() != ' ') out += ' ';
    out += it->second;
  }
  // If every mark was dropped, the number still gives the player something to see.
  return out.find_first_not_of(' ') == std::string::npos ? "scancode " + std::to_string(code) : out;
}

int padbuttonbyname(const std::string& name) {
  const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
  return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int>(b);
}

int padaxisbyname(const std::string& name) {
  // SDL calls the triggers "lefttrigger" and "righttrigger"; its enum's
  // order of words is taken too.
  const std::string l = lower(name);
  if (l == "triggerleft") return static_cast<int>(PadAxis::TriggerLeft);
  if (l == "triggerright") return static_cast<int>(PadAxis::TriggerRight);
  const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name.c_str());
  return a == SDL_CONTROLLER_AXIS_INVALID ? -1 : static_cast<int>(a);
}
