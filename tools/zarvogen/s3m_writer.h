// Writes a song as a Scream Tracker 3 module (.s3m) with 16-bit samples.
#pragma once
#include <cstdint>
#include <vector>

#include "sound_song.h"

namespace gen::music {

std::vector<uint8_t> writeS3m(const Song& song);

}  // namespace gen::music
