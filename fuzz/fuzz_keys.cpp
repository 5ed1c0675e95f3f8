// The key-binding section of the settings file: any text read gives every
// control a key of the keyboard (or none) and no key to two controls, and
// written back and read again gives the same keys.
#include <cstdlib>

#include "files/inifile.h"
#include "files/keybindings.h"
#include "platform/keys.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const IniFile ini = IniFile::parse("[näppäimet]\n" + bytesOf(data, size));
  ControlsState a;
  readbindings(a, ini, "fuzz.INI");
  for (int p = 0; p < 2; ++p)
    for (int i = 0; i < ridingcontrols; ++i) {
      const int k = a.keys[p][i];
      if (k < -1 || k >= vk::Count) std::abort();
      if (k > 0 && bindingclash(a, k, p * ridingcontrols + i) >= 0) std::abort();
    }
  IniFile out;
  writebindings(a, out);
  ControlsState b;
  readbindings(b, out, "fuzz.INI");
  if (a.keys != b.keys || a.rumble != b.rumble) std::abort();
  return 0;
}
