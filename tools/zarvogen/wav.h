// Wave files: 16-bit PCM mono in the standard RIFF layout.
#pragma once
#include <cstdint>
#include <vector>

namespace gen {

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, uint32_t rate);

}  // namespace gen
