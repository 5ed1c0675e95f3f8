/*
 * Game calls change a table of voices, a sample map and a single song entry, and render reads them
 * to produce the output; one mutex guards all of it because the two sides run on different
 * threads. Samples, modules and plays take their handles from one counter, and 0 is kept for none.
 * A voice or song ends by being reset to its empty value, after which its old handle no longer
 * matches and calls using it do nothing.
 */
#include "audio/mixer.h"

#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <sstream>

namespace {

// One effect at full volume, centred, reaches half of full scale, so that a
// few loud sounds at once still fit before the output is clipped.
constexpr float kEffectGain = 0.5f;

int clampVolume(int v) { return std::clamp(v, 0, 64); }
int clampPanning(int p) { return std::clamp(p, -64, 64); }
// Rates below 1 Hz would hold a sound still for ever.
int clampRate(int r) { return std::clamp(r, 1, 1'000'000); }

}  // namespace

// A loaded module with the log libopenmpt writes to while it plays; the log
// is made first so it outlives the module.
struct LoadedModule {
  std::ostringstream log;
  std::unique_ptr<openmpt::module> mod;
};

Mixer::Mixer(int channels) : voices_(static_cast<size_t>(std::max(1, channels))) {}

Mixer::~Mixer() {
  std::lock_guard<std::mutex> lock(m_);
  modules_.clear();
}

// The caller holds the lock. After 4294967295 the counter wraps to 0, which means none, so it
// steps on to 1.
uint32_t Mixer::nextHandle() {
  if (++handles_ == 0) ++handles_;
  return handles_;
}

Mixer::Voice* Mixer::find(uint32_t handle) {
  // Free channels also carry handle 0, so without this test a search for 0 would return one of
  // them.
  if (handle == 0) return nullptr;
  for (Voice& v : voices_)
    if (v.handle == handle) return &v;
  return nullptr;
}

const Mixer::Voice* Mixer::find(uint32_t handle) const {
  return const_cast<Mixer*>(this)->find(handle);
}

uint32_t Mixer::addSample(std::vector<int16_t> data, bool loop) {
  if (data.empty()) return 0;
  auto s = std::make_shared<Sample>();
  s->data = std::move(data);
  s->loop = loop;
  std::lock_guard<std::mutex> lock(m_);
  const uint32_t h = nextHandle();
  samples_[h] = std::move(s);
  return h;
}

void Mixer::freeSample(uint32_t sample) {
  std::lock_guard<std::mutex> lock(m_);
  samples_.erase(sample);
  // Voices share ownership of the sample data, so erasing the map entry alone would let them play
  // on.
  for (Voice& v : voices_)
    if (v.handle != 0 && v.sample == sample) v = Voice{};
}

uint32_t Mixer::playSample(uint32_t sample, int priority, int rate, int volume, int panning) {
  std::lock_guard<std::mutex> lock(m_);
  const auto it = samples_.find(sample);
  if (it == samples_.end()) return 0;
  Voice* pick = nullptr;
  for (Voice& v : voices_)
    if (v.handle == 0) {
      pick = &v;
      break;
    }
  // With all channels at priority 0 and start numbers 7, 3 and 9, a new sound of priority 0 takes
  // the one numbered 3. If every sound outranks the new one, nothing is played.
  if (!pick) {
    // Every channel busy: the oldest sound of no higher priority gives way.
    for (Voice& v : voices_)
      if (v.priority <= priority && (!pick || v.started < pick->started)) pick = &v;
    if (!pick) return 0;
  }
  Voice& v = *pick;
  v.handle = nextHandle();
  v.sample = sample;
  v.s = it->second;
  v.pos = 0;
  v.rate = clampRate(rate);
  // The volume is stored as asked for, so voices() can report it; render limits it to 0 .. 64.
  // Rate and panning are limited here.
  v.volume = volume;
  v.panning = clampPanning(panning);
  v.priority = priority;
  v.started = ++starts_;
  return v.handle;
}

bool Mixer::playing(uint32_t handle) const {
  std::lock_guard<std::mutex> lock(m_);
  return find(handle) != nullptr;
}

void Mixer::setRate(uint32_t handle, int rate) {
  std::lock_guard<std::mutex> lock(m_);
  if (Voice* v = find(handle)) v->rate = clampRate(rate);
}

void Mixer::setVolume(uint32_t handle, int volume) {
  std::lock_guard<std::mutex> lock(m_);
  if (Voice* v = find(handle)) v->volume = volume;
}

void Mixer::setPanning(uint32_t handle, int panning) {
  std::lock_guard<std::mutex> lock(m_);
  if (Voice* v = find(handle)) v->panning = clampPanning(panning);
}

void Mixer::stopSample(uint32_t handle) {
  std::lock_guard<std::mutex> lock(m_);
  if (Voice* v = find(handle)) *v = Voice{};
}

std::vector<Mixer::VoiceInfo> Mixer::voices() const {
  std::lock_guard<std::mutex> lock(m_);
  std::vector<VoiceInfo> r;
  for (const Voice& v : voices_)
    if (v.handle != 0) r.push_back({v.handle, v.sample, v.rate, v.volume, v.panning});
  return r;
}

uint32_t Mixer::loadModule(const std::vector<uint8_t>& bytes, std::string& error) {
  // Parsed before the lock is taken: the output keeps playing meanwhile.
  auto m = std::make_unique<LoadedModule>();
  try {
    // Sub-songs are not used: only the first song of a module is played.
    const std::map<std::string, std::string> ctls{{"load.skip_subsongs_init", "1"}};
    m->mod = std::make_unique<openmpt::module>(bytes, m->log, ctls);
  } catch (const std::exception& e) {
    error = e.what();
    if (error.empty()) error = "not a module that can be played";
    return 0;
  }
  std::lock_guard<std::mutex> lock(m_);
  const uint32_t h = nextHandle();
  modules_[h] = std::move(m);
  return h;
}

void Mixer::freeModule(uint32_t module) {
  // Declared outside the locked block, so the module is destroyed after the mutex is released and
  // the output need not wait for it.
  std::unique_ptr<LoadedModule> gone;
  {
    std::lock_guard<std::mutex> lock(m_);
    const auto it = modules_.find(module);
    if (it == modules_.end()) return;
    gone = std::move(it->second);
    modules_.erase(it);
    if (song_.module == module) song_ = Song{};
  }
}

uint32_t Mixer::playModule(uint32_t module, bool loop) {
  std::lock_guard<std::mutex> lock(m_);
  const auto it = modules_.find(module);
  if (it == modules_.end()) return 0;
  openmpt::module& mod = *it->second->mod;
  try {
    // A repeat count of -1 plays for ever and 0 plays once. song_ is changed only after both calls
    // succeed.
    mod.set_repeat_count(loop ? -1 : 0);
    mod.set_position_seconds(0);
  } catch (const std::exception&) {
    return 0;
  }
  song_.handle = nextHandle();
  song_.module = module;
  // Each play starts at full volume, so a caller wanting less sets it afterwards with the new
  // handle.
  song_.volume = 64;
  return song_.handle;
}

void Mixer::setMusicVolume(uint32_t handle, int volume) {
  std::lock_guard<std::mutex> lock(m_);
  if (handle != 0 && song_.handle == handle) song_.volume = clampVolume(volume);
}

void Mixer::stopModule(uint32_t handle) {
  std::lock_guard<std::mutex> lock(m_);
  if (handle != 0 && song_.handle == handle) song_ = Song{};
}

bool Mixer::musicPlaying(uint32_t handle) const {
  std::lock_guard<std::mutex> lock(m_);
  return handle != 0 && song_.handle == handle;
}

void Mixer::render(float* out, int frames, int rate) {
  if (frames <= 0) return;
  // The buffer is cleared first because everything below adds to it; an unusable rate then yields
  // silence.
  std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
  if (rate <= 0) return;
  std::lock_guard<std::mutex> lock(m_);

  for (Voice& v : voices_) {
    if (v.handle == 0) continue;
    const std::vector<int16_t>& d = v.s->data;
    const double len = static_cast<double>(d.size());
    // A 22050 Hz sample on a 44100 Hz output moves 0.5 points per frame, so every second output
    // value lies halfway between two stored points.
    const double step = static_cast<double>(v.rate) / rate;
    const float g = kEffectGain * static_cast<float>(clampVolume(v.volume)) / 64.0f;
    // Panning only quietens the far side: at +32 the left factor is 0.5 and the right stays at 1,
    // and at 0 both are 1.
    const float gl = g * std::min(1.0f, static_cast<float>(64 - v.panning) / 64.0f);
    const float gr = g * std::min(1.0f, static_cast<float>(64 + v.panning) / 64.0f);
    for (int i = 0; i < frames; ++i) {
      if (v.pos >= len) {
        if (!v.s->loop) {
          // The reset clears v.s, which the loop reads, so the loop has to be left at once.
          v = Voice{};
          break;
        }
        // Keeping the remainder avoids a jump at the seam: position 100.5 in a sample of 100
        // points becomes 0.5. It also holds when one step is longer than the sample.
        v.pos = std::fmod(v.pos, len);
      }
      const size_t k = static_cast<size_t>(v.pos);
      const float frac = static_cast<float>(v.pos - static_cast<double>(k));
      const float a = d[k];
      // The point after the last is the first again for a loop, else silence.
      const float b = k + 1 < d.size() ? d[k + 1] : (v.s->loop ? d[0] : 0.0f);
      const float x = (a + (b - a) * frac) * (1.0f / 32768.0f);
      out[2 * i] += x * gl;
      out[2 * i + 1] += x * gr;
      v.pos += step;
    }
  }

  if (song_.handle != 0) {
    const auto it = modules_.find(song_.module);
    if (it != modules_.end()) {
      scratch_.resize(2 * static_cast<size_t>(frames));
      size_t got = 0;
      try {
        got = it->second->mod->read_interleaved_stereo(rate, static_cast<size_t>(frames), scratch_.data());
      } catch (const std::exception&) {
        got = 0;
      }
      const float g = static_cast<float>(song_.volume) / 64.0f;
      // Only the frames delivered are added, since the rest of scratch_ may hold older sound.
      // After an exception none are, and the song then ends below.
      for (size_t i = 0; i < 2 * got; ++i) out[i] += scratch_[i] * g;
      // A module played once has ended when it gives no more sound.
      if (got < static_cast<size_t>(frames)) song_ = Song{};
    } else {
      song_ = Song{};
    }
  }

  // Clipping comes after everything is summed, so 0.5 + 0.4 + 0.3 gives 1 rather than 1.2.
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::render(int16_t* out, int frames, int rate) {
  if (frames <= 0) return;
  std::vector<float> f(2 * static_cast<size_t>(frames));
  // The float version takes the lock; the mutex is not recursive, so it must not be held here.
  render(f.data(), frames, rate);
  // Full scale maps to 32767 and -32767, so rounding cannot overflow 16 bits.
  for (size_t i = 0; i < f.size(); ++i) out[i] = static_cast<int16_t>(std::lround(f[i] * 32767.0f));
}
