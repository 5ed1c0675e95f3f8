/*
 * Turns the bytes of a wave file into 16-bit mono samples. The path form of loadwave reads the
 * file whole and hands its bytes to the other form. That one first has waveProblem walk the chunk
 * sizes, then lets SDL decode the sound, and last averages the channels of each frame through
 * valueAt. A failure gives false and a reason in error.
 */
#include "files/wavfile.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "files/savefile.h"

namespace {

// One value of the buffer as -1 .. 1.
float valueAt(const Uint8* p, SDL_AudioFormat f) {
  // The bytes are put together in the format's own order, so the machine's order does not matter:
  // 34 12 read as little-endian gives 0x1234.
  const int bytes = SDL_AUDIO_BITSIZE(f) / 8;
  uint32_t raw = 0;
  for (int i = 0; i < bytes; ++i) {
    const int shift = SDL_AUDIO_ISBIGENDIAN(f) ? 8 * (bytes - 1 - i) : 8 * i;
    raw |= static_cast<uint32_t>(p[i]) << shift;
  }
  if (SDL_AUDIO_ISFLOAT(f)) {
    float x = 0;
    std::memcpy(&x, &raw, sizeof x);
    // A NaN would pass through clamp and spoil the whole sum, so it counts as silence.
    return std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f;
  }
  const int bits = 8 * bytes;
  // Half the range of the width. For unsigned 8-bit sound it is 128, so 128 becomes 0 and 0
  // becomes -1.
  const double full = std::ldexp(1.0, bits - 1);
  double v;
  if (SDL_AUDIO_ISSIGNED(f)) {
    // Sign-extend from the top bit of the value.
    const uint32_t sign = 1u << (bits - 1);
    v = static_cast<double>(static_cast<int64_t>(raw ^ sign) - static_cast<int64_t>(sign));
  } else {
    v = static_cast<double>(raw) - full;
  }
  return static_cast<float>(v / full);
}

uint32_t le32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

}  // namespace

std::string waveProblem(const std::string& bytes) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    return "not a wave file";
  // Every chunk up to the sound itself must lie within the file.
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string id = bytes.substr(at, 4);
    const uint64_t size = le32(bytes, at + 4);
    // Cannot wrap below zero, since the loop runs only while a chunk header fits.
    const uint64_t left = bytes.size() - at - 8;
    if (size > left)
      return "its \"" + id + "\" chunk claims " + std::to_string(size) + " bytes, but only " +
             std::to_string(left) + " follow in the file";
    if (id == "data") return {};
    // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + static_cast<size_t>(size) + (size & 1);
  }
  return "no sound data in the file";
}

bool loadwave(const std::filesystem::path& file, std::vector<int16_t>& out, std::string& error) {
  out.clear();
  bool missing = false;
  const std::optional<std::string> bytes = readFileWhole(file, error, missing, kMaxWaveBytes);
  if (!bytes) return false;
  return loadwave(*bytes, out, error);
}

bool loadwave(const std::string& file, std::vector<int16_t>& out, std::string& error) {
  out.clear();
  if (const std::string bad = waveProblem(file); !bad.empty()) {
    error = bad;
    return false;
  }
  SDL_AudioSpec wavspec{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  // The 1 has SDL close rw, on failure too.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &wavspec, &buf, &len)) {
    error = SDL_GetError();
    if (error.empty()) error = "not a wave file";
    return false;
  }
  const int bytes = SDL_AUDIO_BITSIZE(wavspec.format) / 8;
  const int ch = std::max<int>(1, wavspec.channels);
  const size_t frameBytes = static_cast<size_t>(bytes) * static_cast<size_t>(ch);
  // Must come before the division below, as a width of 0 makes frameBytes 0.
  if (bytes < 1 || bytes > 4) {
    SDL_FreeWAV(buf);
    error = "unknown sample format";
    return false;
  }
  // An incomplete frame at the end is dropped.
  const size_t frames = len / frameBytes;
  out.resize(frames);
  for (size_t i = 0; i < frames; ++i) {
    // Channels are mixed down to one.
    float sum = 0;
    for (int c = 0; c < ch; ++c) sum += valueAt(buf + i * frameBytes + static_cast<size_t>(c) * bytes, wavspec.format);
    out[i] = static_cast<int16_t>(std::lround(std::clamp(sum / ch, -1.0f, 1.0f) * 32767.0f));
  }
  SDL_FreeWAV(buf);
  if (out.empty()) {
    error = "no sound in the file";
    return false;
  }
  return true;
}
