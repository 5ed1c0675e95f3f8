// Music modules: any bytes loaded into the mixer and played for a moment.
#include "audio/mixer.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Mixer m;
  std::string err;
  const uint32_t h = m.loadModule(std::vector<uint8_t>(data, data + size), err);
  if (h == 0) return 0;
  m.playModule(h, true);
  std::vector<int16_t> out(2 * 4096);
  m.render(out.data(), 4096, 22050);
  m.freeModule(h);
  return 0;
}
