// Sound samples: any bytes as a wave file.
#include "files/wavfile.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<int16_t> out;
  std::string err;
  loadwave(bytesOf(data, size), out, err);
  return 0;
}
