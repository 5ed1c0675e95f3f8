// The rules of the settings page "asetus": what Left, Right and Enter do on
// each line, with the ranges and steps of the settings. The keyboard routine
// calls these with the line's setting id (arranged); the key timers, the
// click sounds and the audio calls that a rule asks for are the caller's.
#pragma once
#include <cstdint>

struct Settings;

// Lines on the page (menusel 0 .. 14).
constexpr int32_t asetusrows = 15;

// What the caller must do after a rule.
enum class AsetusEffect {
  none,
  back,         // Enter on "takaisin": menusel := 0, page "pää", the highlight to the first caption
  musicoff,     // stop the playing module and forget its play handle
  musicon,      // start a random module (kappale(99))
  applyvolume,  // give the playing module the new mvoima
  displaymode,  // tarkkuus changed: the game reloads in the new display mode
  language,     // kieli changed: the texts are shown in it, and the game reloads for its pictures
};

// Left on the line showing setting id `arranged`. A lataus below 2 becomes
// 0 afterwards, whatever the line.
AsetusEffect asetusleft(Settings& s, int32_t arranged);
// Right on the line showing setting id `arranged`.
AsetusEffect asetusright(Settings& s, int32_t arranged);
// Enter on the line showing setting id `arranged`; the caller then writes
// the settings file (writeini), whatever the line.
AsetusEffect asetusenter(Settings& s, int32_t arranged);

struct Game;

// arranged := the setting shown on settings-page line `line`.
void menuarrange(Game& g, int line);
