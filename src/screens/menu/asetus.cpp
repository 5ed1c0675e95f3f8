#include "screens/menu/asetus.h"

#include "files/settingtable.h"
#include "lang/tr.h"
#include "state/game.h"

namespace {

// The volume goes to the playing module only while there is music to hear.
AsetusEffect volumeEffect(const Settings& s) {
  return s.soundon && s.musiikit ? AsetusEffect::applyvolume : AsetusEffect::none;
}

}  // namespace

// Left and Right step the number on the line by its table row; the music
// volume is heard at once.
AsetusEffect asetusleft(Settings& s, int32_t arranged) {
  AsetusEffect e = AsetusEffect::none;
  if (const SettingRow* r = settingonpage(arranged); r && r->step > 0) {
    int32_t& v = s.*r->number;
    if (v > r->pagelo) v -= r->step;
    if (r->number == &Settings::mvoima) e = volumeEffect(s);
  }
  // So the reload setting steps 100, 90, ..., 10, 0.
  if (s.lataus < 2) s.lataus = 0;
  return e;
}

AsetusEffect asetusright(Settings& s, int32_t arranged) {
  const SettingRow* r = settingonpage(arranged);
  if (!r || r->step == 0) return AsetusEffect::none;
  int32_t& v = s.*r->number;
  if (v < r->pagehi) v += r->step;
  return r->number == &Settings::mvoima ? volumeEffect(s) : AsetusEffect::none;
}

AsetusEffect asetusenter(Settings& s, int32_t arranged) {
  switch (arranged) {
    case 0:  // "takaisin"
      return AsetusEffect::back;
    case 8:  // "    musiikit": only when sound runs in this start
      if (!s.soundon) return AsetusEffect::none;
      s.musiikit = !s.musiikit;
      return s.musiikit ? AsetusEffect::musicon : AsetusEffect::musicoff;
    case 4:  // the display mode: the other of the two, from the mode running
      s.tarkkuus = s.tarkkuus == "dm640x480x8" ? "dm320x240x8" : "dm640x480x8";
      return AsetusEffect::displaymode;
    case 14:  // the language: the other of the two, from the one shown
      s.kieli = languagename(currentlanguage() == Language::suomi ? Language::english : Language::suomi);
      return AsetusEffect::language;
    default:
      // The other switches ("    läpinäkyvät efektit", "    varjot taloista",
      // "    osoitin seuraavaan porttiin",
      // "    äänet", which takes effect at the next start).
      if (const SettingRow* r = settingonpage(arranged); r && r->flag) s.*r->flag = !(s.*r->flag);
      return AsetusEffect::none;
  }
}

void menuarrange(Game& g, int line) {
  static const int order[asetusrows] = {0, 1, 2, 3, 4, 5, 6, 11, 12, 13, 7, 8, 9, 10, 14};
  if (line >= 0 && line < asetusrows) g.app.arranged = order[line];
}
