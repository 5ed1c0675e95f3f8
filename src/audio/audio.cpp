/*
 * Plays the game's effects and music through one Mixer, which the platform is given when audio
 * starts. Effects are loaded once and kept, while music modules are loaded one at a time as a
 * track is chosen. Handle 0 stands for a sound that could not be loaded or started, and with sound
 * off or not started the calls do nothing. For frames played again after a wrong guess,
 * playsample, soundframe, soundframeend and soundsfinal share a log of started sounds, so that a
 * repeated frame does not start the same sound twice.
 */
#include "audio/audio.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "audio/mixer.h"
#include "files/paths.h"
#include "files/savefile.h"
#include "files/wavfile.h"
#include "state/game.h"

namespace {

// The effect samples by index; the engine (3) loops.
constexpr const char* kSampleFiles[24] = {
    "äänet\\pum.wav",     "äänet\\9mm.wav",      "äänet\\kilkol.wav",   "äänet\\moottori3.wav",
    "äänet\\piu.wav",     "äänet\\pumppu.wav",   "äänet\\piu2.wav",     "äänet\\raketti.wav",
    "äänet\\kuolio.wav",  "äänet\\kuolio2.wav",  "äänet\\kuolio3.wav",  "äänet\\kuolio4.wav",
    "äänet\\uzi.wav",     "äänet\\piu3.wav",     "äänet\\piu4.wav",     "äänet\\piu5.wav",
    "äänet\\kivaari.wav", "äänet\\tyhja.wav",    "äänet\\klak.wav",     "äänet\\klik.wav",
    "äänet\\klok.wav",    "äänet\\liekkari.wav", "äänet\\liekkar2.wav", "äänet\\raketti2.wav",
};
constexpr int kEngineSample = sound::moottori;

constexpr const char* kMusicFiles[6] = {
    "äänet\\musiikit\\majesty.s3m", "äänet\\musiikit\\seen.it",    "äänet\\musiikit\\cello.it",
    "äänet\\musiikit\\RAINY.s3m",   "äänet\\musiikit\\huutoa.s3m", "äänet\\musiikit\\humppa.s3m",
};

// 64 << 20 is 67,108,864 bytes, the most that is read for one module.
constexpr std::uintmax_t kMaxModuleBytes = 64u << 20;

void silentBecause(const std::string& file, const std::string& why) {
  std::fprintf(stderr, "zarvo: %s: %s; that sound stays silent\n", file.c_str(), why.c_str());
}

// A missing or unreadable file costs only that sound: the 0 returned is kept in its slot and the
// start goes on.
uint32_t loadsample(Mixer& m, const std::string& name, bool loop) {
  const auto path = findGameFile(name);
  if (!path) {
    silentBecause(name, "no such file");
    return 0;
  }
  std::vector<int16_t> data;
  std::string err;
  if (!loadwave(*path, data, err)) {
    silentBecause(name, err);
    return 0;
  }
  return m.addSample(std::move(data), loop);
}

uint32_t loadmodule(Mixer& m, const std::string& name) {
  const auto path = findGameFile(name);
  if (!path) {
    std::fprintf(stderr, "zarvo: %s: no such file; no music\n", name.c_str());
    return 0;
  }
  // A plain file of a size a module can have.
  std::string err;
  bool missing = false;
  const std::optional<std::string> text = readFileWhole(*path, err, missing, kMaxModuleBytes);
  // Reading and loading share err, so the one message below tells of whichever failed.
  const uint32_t h = text ? m.loadModule(std::vector<uint8_t>(text->begin(), text->end()), err) : 0;
  if (h == 0) std::fprintf(stderr, "zarvo: %s: %s; no music\n", name.c_str(), err.c_str());
  return h;
}

// The mixer when sound runs in this start and has been started.
Mixer* mixerOf(Game& g) { return g.cfg.soundon ? g.audio.mixer.get() : nullptr; }

}  // namespace

AudioState::AudioState() = default;

// The output is stopped in the body, before the members, the mixer among them, are destroyed.
AudioState::~AudioState() {
  if (out) out->stopAudio();
}

void audiostart(Game& g) {
  AudioState& a = g.audio;
  // A second call changes nothing, so both FormCreate and the replay's settings may ask for audio.
  if (a.mixer) return;
  a.mixer = std::make_unique<Mixer>(16);
  g.plat.startAudio(*a.mixer);
  a.out = &g.plat;
  if (!findGameFile("äänet")) {
    std::fprintf(stderr, "zarvo: äänet: no such folder; the effects stay silent\n");
  } else {
    for (int i = 0; i < 24; ++i) a.samples[i] = loadsample(*a.mixer, kSampleFiles[i], i == kEngineSample);
  }
  for (int i = 0; i < 6; ++i) a.musiclist[i] = kMusicFiles[i];
  // Random picks draw from the first five tracks; the sixth, index 5, is left for a call that
  // names it.
  a.musicpool = 5;
}

// Works on the mixer itself rather than through mixerOf, so it also clears up when soundon has
// been turned off since the start. The mixer goes last, once the platform has stopped using it.
void audiostop(Game& g) {
  AudioState& a = g.audio;
  if (!a.mixer) return;
  if (a.musicmodule != 0) a.mixer->freeModule(a.musicmodule);
  a.musicmodule = 0;
  a.musichandle = 0;
  for (uint32_t& s : a.samples) {
    if (s != 0) a.mixer->freeSample(s);
    s = 0;
  }
  if (a.out) a.out->stopAudio();
  a.out = nullptr;
  a.mixer.reset();
}

void stopengines(Game& g) {
  if (Mixer* m = mixerOf(g))
    for (uint32_t h : g.sim.enginechan) m->stopSample(h);
}

// The old track is stopped and freed before the new one is chosen, so an index out of range or an
// empty name leaves silence.
void kappale(Game& g, int index) {
  Mixer* m = mixerOf(g);
  if (!m) return;
  AudioState& a = g.audio;
  if (a.musichandle != 0) m->stopModule(a.musichandle);
  // A module left loaded after its play was stopped elsewhere goes too.
  if (a.musicmodule != 0) m->freeModule(a.musicmodule);
  a.musichandle = 0;
  a.musicmodule = 0;
  int t = index;
  if (index == kRandomTrack) {
    t = 0;
    if (a.musicpool > 1) {
      // Draws again until the track differs from the last random one: after track 2, another 2 is
      // thrown away. A pool of one would never get out of this loop, hence the test above it.
      do t = soundrandom(g, a.musicpool);
      while (t == a.lasttrack);
    }
    a.lasttrack = t;
  }
  if (t < 0 || t >= static_cast<int>(a.musiclist.size()) || a.musiclist[t].empty()) return;
  a.musicmodule = loadmodule(*m, a.musiclist[t]);
  a.musichandle = m->playModule(a.musicmodule, true);
  m->setMusicVolume(a.musichandle, g.cfg.mvoima);
}

// Only the playing stops. The module stays loaded until the next kappale or audiostop frees it.
void stopmusic(Game& g) {
  if (Mixer* m = mixerOf(g))
    if (g.audio.musichandle != 0) m->stopModule(g.audio.musichandle);
  g.audio.musichandle = 0;
}

void setmusicvolume(Game& g) {
  if (Mixer* m = mixerOf(g)) m->setMusicVolume(g.audio.musichandle, g.cfg.mvoima);
}

// While logging, a start of the same sample in the same frame is first looked for in the log. If
// frame 100 started sample 4 and is played again, the second request gets the first handle back
// and the sound runs on unbroken. Claiming an entry lets a frame start the same sample twice and
// still get two sounds.
uint32_t playsample(Game& g, int index, int rate, int volume, int panning) {
  Mixer* m = mixerOf(g);
  if (!m || index < 0 || index >= static_cast<int>(g.audio.samples.size())) return 0;
  AudioState& a = g.audio;
  if (a.logging) {
    for (AudioState::Started& s : a.started)
      if (s.frame == a.logframe && s.index == index && !s.claimed) {
        s.claimed = true;
        return s.handle;
      }
  }
  const uint32_t h = m->playSample(a.samples[index], 0, rate, volume, panning);
  if (a.logging) a.started.push_back(AudioState::Started{a.logframe, index, h, true});
  return h;
}

// Called before a frame runs. When it runs again its entries are unclaimed, so that each must be
// asked for anew to survive soundframeend.
void soundframe(Game& g, int64_t f, bool again) {
  AudioState& a = g.audio;
  a.logging = true;
  a.logframe = f;
  if (again)
    for (AudioState::Started& s : a.started)
      if (s.frame == f) s.claimed = false;
}

// Entries of this frame still unclaimed are sounds the new run did not ask for, so they are cut
// off and dropped from the log.
void soundframeend(Game& g) {
  AudioState& a = g.audio;
  Mixer* m = mixerOf(g);
  std::erase_if(a.started, [&](const AudioState::Started& s) {
    if (s.frame != a.logframe || s.claimed) return false;
    if (m && s.handle != 0) m->stopSample(s.handle);
    return true;
  });
}

// Frames up to f will not be played again, so their entries are forgotten; the sounds themselves
// play on.
void soundsfinal(Game& g, int64_t f) {
  std::erase_if(g.audio.started, [&](const AudioState::Started& s) { return s.frame <= f; });
}

bool sampleplaying(Game& g, uint32_t handle) {
  Mixer* m = mixerOf(g);
  return m && m->playing(handle);
}

void setsamplerate(Game& g, uint32_t handle, int rate) {
  if (Mixer* m = mixerOf(g)) m->setRate(handle, rate);
}

void setsamplevolume(Game& g, uint32_t handle, int volume) {
  if (Mixer* m = mixerOf(g)) m->setVolume(handle, volume);
}

// With ownrandom set, sounds draw from their own generator and leave the game's sequence
// untouched. This matters as the number of draws can vary, as in kappale's loop.
int32_t soundrandom(Game& g, int32_t n) { return g.audio.ownrandom ? g.audio.rng.Random(n) : Random(g, n); }
