// The settings file: any bytes read, written back and read again give the
// same values, and every number lies within its range.
#include <cstdlib>

#include "files/ini.h"
#include "frontends/headless/headless_platform.h"
#include "gfx/utf8.h"
#include "support.h"

namespace {

bool same(const Game& a, const Game& b) {
  const Settings &x = a.cfg, &y = b.cfg;
  if (x.savutukset != y.savutukset || x.varjot != y.varjot || x.grid != y.grid || x.tarkkuus != y.tarkkuus ||
      x.loppuaika != y.loppuaika || x.rahat != y.rahat || x.lataus != y.lataus || x.musiikit != y.musiikit ||
      x.mvoima != y.mvoima || x.seteli != y.seteli || x.äänet != y.äänet || x.jenginum != y.jenginum ||
      x.kentt != y.kentt || x.kierroksia != y.kierroksia || a.bikes[0].gang != b.bikes[0].gang ||
      a.bikes[1].gang != b.bikes[1].gang)
    return false;
  // The counts are known to be equal here, so one bound serves both games. jenginum is the last
  // index, not a count: with 2, gangs 0, 1 and 2 are compared, and entries past it are ignored.
  for (int i = 0; i <= x.jenginum; ++i) {
    const Gang &p = a.gangs[i], &q = b.gangs[i];
    if (p.nimi != q.nimi || p.kuva != q.kuva || p.mekaanikot != q.mekaanikot || p.talous != q.talous ||
        p.nopeutta != q.nopeutta || p.kestoa != q.kestoa || p.points != q.points)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path ini = fuzzFolder() / "fuzz.INI";
  putFile(ini, bytesOf(data, size));
  HeadlessPlatform plat;
  Game a(plat), b(plat);
  lueini(a, ini);
  // The test against lastgang must come before the loop below, which uses jenginum as an index
  // into the gang table.
  if (a.cfg.kierroksia < 1 || a.cfg.kierroksia > kMaxLaps || a.cfg.jenginum > lastgang) std::abort();
  for (int i = 0; i <= a.cfg.jenginum; ++i) {
    const Gang& j = a.gangs[i];
    // The name limit counts UTF-8 characters, not bytes, so an "ä" of two bytes counts once.
    if (j.kuva < 0 || j.kuva > 9 || j.kestoa < -5 || j.kestoa > 5 || utf8Length(j.nimi) > kMaxGangName) std::abort();
  }
  writeini(a, ini);
  // b has read nothing before this, so a value writeini left out would stay at b's initial one and
  // show up as a difference.
  lueini(b, ini);
  if (!same(a, b)) std::abort();
  return 0;
}
