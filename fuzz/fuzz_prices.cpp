// The price file: any bytes read and saved; the saved file reads back to
// factors within its 15 digits of the ones saved, and saving those again
// writes the same text.
#include <cmath>
#include <cstdlib>

#include "files/prices.h"
#include "frontends/headless/headless_platform.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = fuzzFolder() / "fuzz.dat";
  putFile(file, bytesOf(data, size));
  HeadlessPlatform plat;
  Game a(plat), b(plat);
  luehinta(a, file);
  savehinta(a, file);
  const std::string first = hintatext(a.weapons);
  luehinta(b, file);
  for (int i = 0; i <= 12; ++i) {
    const double x = a.weapons[i].pricefactor, y = b.weapons[i].pricefactor;
    if (!(std::fabs(x - y) <= 1e-13 * std::fabs(x))) std::abort();
  }
  if (hintatext(b.weapons) != first) std::abort();
  return 0;
}
