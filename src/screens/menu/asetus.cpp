#include "screens/menu/asetus.h"

#include "state/game.h"

namespace {

// The volume goes to the playing module only while there is music to hear.
AsetusEffect volumeEffect(const Settings& s) {
  return s.soundon && s.musiikit ? AsetusEffect::applyvolume : AsetusEffect::none;
}

}  // namespace

AsetusEffect asetusleft(Settings& s, int32_t arranged) {
  AsetusEffect e = AsetusEffect::none;
  switch (arranged) {
    case 6:  // "    rahoitus"
      if (s.rahat > 0) s.rahat -= 100;
      break;
    case 11:  // "    latausaika"
      if (s.lataus > 1) s.lataus -= 10;
      break;
    case 12:  // "    setelin arvo"
      if (s.seteli > 0) s.seteli -= 1;
      break;
    case 9:  // "    musiikin voimakkuus"
      if (s.mvoima > 2) s.mvoima -= 3;
      e = volumeEffect(s);
      break;
    default:
      break;
  }
  // So the reload setting steps 100, 90, ..., 10, 0.
  if (s.lataus < 2) s.lataus = 0;
  return e;
}

AsetusEffect asetusright(Settings& s, int32_t arranged) {
  switch (arranged) {
    case 6:
      if (s.rahat < 1000000) s.rahat += 100;
      return AsetusEffect::none;
    case 11:
      if (s.lataus < 500) s.lataus += 10;
      return AsetusEffect::none;
    case 12:
      if (s.seteli < 100) s.seteli += 1;
      return AsetusEffect::none;
    case 9:
      if (s.mvoima < 63) s.mvoima += 3;
      return volumeEffect(s);
    default:
      return AsetusEffect::none;
  }
}

AsetusEffect asetusenter(Settings& s, int32_t arranged) {
  switch (arranged) {
    case 0:  // "takaisin"
      return AsetusEffect::back;
    case 2:  // "    läpinäkyvät efektit"
      s.savutukset = !s.savutukset;
      return AsetusEffect::none;
    case 3:  // "    varjot taloista"
      s.varjot = !s.varjot;
      return AsetusEffect::none;
    case 8:  // "    musiikit": only when sound runs in this start
      if (!s.soundon) return AsetusEffect::none;
      s.musiikit = !s.musiikit;
      return s.musiikit ? AsetusEffect::musicon : AsetusEffect::musicoff;
    case 4:  // the display mode: the other of the two, from the mode running
      s.tarkkuus = s.tarkkuus == "dm640x480x8" ? "dm320x240x8" : "dm640x480x8";
      return AsetusEffect::displaymode;
    case 10:  // "    äänet": takes effect at the next start
      s.äänet = !s.äänet;
      return AsetusEffect::none;
    default:
      return AsetusEffect::none;
  }
}

void menuarrange(Game& g, int line) {
  static const int order[13] = {0, 1, 2, 3, 4, 5, 6, 11, 12, 7, 8, 9, 10};
  if (line >= 0 && line <= 12) g.app.arranged = order[line];
}
