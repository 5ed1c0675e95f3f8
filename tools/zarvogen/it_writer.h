// Writes a song as an Impulse Tracker module (.it): instrument mode, one
// 16-bit sample per instrument, with a release envelope on every instrument.
#pragma once
#include <cstdint>
#include <vector>

#include "sound_song.h"

namespace gen::music {

std::vector<uint8_t> writeIt(const Song& song);

}  // namespace gen::music
