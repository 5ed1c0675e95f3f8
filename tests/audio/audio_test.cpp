// The game's sound: the samples loaded at start-up, the music modules and
// their random choice, effects placed by the views, the engine loop and the
// engines of a match, files that are missing or broken, and a run without
// sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio/mixer.h"
#include "files/wavfile.h"
#include "frontends/headless/headless.h"
#include "match/engine.h"
#include "match/soittele.h"
#include "state/game.h"
#include "support/battle.h"
#include "support/fresh.h"
#include "support/gamedir.h"

namespace fs = std::filesystem;

namespace {

// A game whose sound has started in the current folder (the game folder).
struct Sound : FreshGame {
  Sound() {
    audiostart(g);
    // Both views look at the map from (0, 0) and (1000, 0), 320 x 480 each.
    g.app.viewrect[0] = {0, 0, 320, 480};
    // The last two numbers are the right and bottom edges, not a size: 1320 - 1000 gives the width
    // of 320. The gap between 320 and 1000 lets a test place a sound that neither view sees.
    g.app.viewrect[1] = {1000, 0, 1320, 480};
  }
  Mixer& mixer() { return *g.audio.mixer; }
  std::vector<Mixer::VoiceInfo> voices() { return mixer().voices(); }
  // The sample index of a sample handle, -1 for none.
  int sampleIndex(uint32_t handle) {
    const auto& s = g.audio.samples;
    const auto it = std::find(s.begin(), s.end(), handle);
    return it == s.end() ? -1 : static_cast<int>(it - s.begin());
  }
  // Rendering is also how a test lets time pass: each call moves the mixer on by that many frames,
  // so 4800 at 48000 Hz is a tenth of a second. The buffer holds two floats per frame, and the
  // result is the largest absolute value of either channel.
  float peak(int frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames));
    mixer().render(out.data(), frames, 48000);
    float p = 0;
    for (float x : out) p = std::max(p, std::abs(x));
    return p;
  }
};

// Low byte first, as wave files want it whatever the host's byte order: 0x1234 becomes 34 12. Bits
// above the lowest sixteen are dropped.
void put16(std::string& b, uint32_t v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
// A PCM wave file of raw data bytes.
std::string wave(int channels, int bits, uint32_t rate, const std::string& data) {
  std::string b = "RIFF";
  // The size leaves out the first eight bytes of the file. The 36 is 4 for "WAVE", 8 + 16 for the
  // format chunk and 8 for the header of the data chunk.
  put32(b, 36 + static_cast<uint32_t>(data.size()));
  b += "WAVEfmt ";
  put32(b, 16);
  // Format 1 is plain PCM.
  put16(b, 1);
  put16(b, static_cast<uint32_t>(channels));
  put32(b, rate);
  // Bytes per second, then bytes per frame in the next field: 16-bit stereo at 22050 Hz gives
  // 88200 and 4.
  put32(b, rate * static_cast<uint32_t>(channels * bits / 8));
  put16(b, static_cast<uint32_t>(channels * bits / 8));
  put16(b, static_cast<uint32_t>(bits));
  b += "data";
  put32(b, static_cast<uint32_t>(data.size()));
  return b + data;
}

// Binary mode keeps line ends and sample bytes as given. The stream is a temporary, so the file is
// flushed and closed before the function returns and can be read at once.
void writeFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// An empty folder of its own for one test, removed at the end. The tag keeps tests apart and the
// process id keeps parallel runs apart; leftovers under the same name are cleared first.
struct TempFolder {
  explicit TempFolder(const std::string& tag) : dir(fs::temp_directory_path() / ("zarvo-audio-" + tag + "-" + std::to_string(::getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~TempFolder() {
    // The overload with an error code does not throw when removal fails, which matters because an
    // exception leaving a destructor would end the whole test run.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

}  // namespace

TEST(Audio, StartUpLoadsEveryEffectAndTheMusicList) {
  Sound s;
  for (size_t i = 0; i < s.g.audio.samples.size(); ++i) EXPECT_NE(s.g.audio.samples[i], 0u) << i;
  // A set drops duplicates, so 24 entries mean 24 different handles and no two effects share one.
  EXPECT_EQ(std::set<uint32_t>(s.g.audio.samples.begin(), s.g.audio.samples.end()).size(), 24u);
  // The random choice draws from modules 0 to 4. Entry 5, the shop's, lies outside the pool and is
  // played only when asked for by number.
  EXPECT_EQ(s.g.audio.musicpool, 5);
  EXPECT_EQ(s.g.audio.lasttrack, 0);
  EXPECT_EQ(s.g.audio.musiclist[5], "äänet\\musiikit\\humppa.s3m");
  // Shutdown frees everything; calls afterwards are harmless.
  audiostop(s.g);
  EXPECT_EQ(s.g.audio.mixer, nullptr);
  EXPECT_EQ(playsample(s.g, 0, 16000, 64, 0), 0u);
  // The number 99 asks for a random module of the pool; a small number asks for that entry of the
  // list.
  kappale(s.g, 99);
  EXPECT_EQ(s.g.audio.musichandle, 0u);
}

TEST(Audio, TheEngineLoopsUntilStoppedOutsideTheMatch) {
  Sound s;
  // A reference into the game's state, because stopengines takes no handle and has to find the
  // voice there. A local copy would leave the engine running at the end of the test.
  uint32_t& chan = s.g.sim.enginechan[0];
  chan = playsample(s.g, 3, 16000, 100, 64);
  ASSERT_TRUE(sampleplaying(s.g, chan));
  const uint32_t crash = playsample(s.g, 2, 8000, 50, 0);
  ASSERT_TRUE(sampleplaying(s.g, crash));
  // Ten seconds later the engine still runs, the crash is over.
  for (int i = 0; i < 100; ++i) s.peak(4800);
  EXPECT_TRUE(sampleplaying(s.g, chan));
  EXPECT_FALSE(sampleplaying(s.g, crash));
  setsamplerate(s.g, chan, 20000);
  setsamplevolume(s.g, chan, 70);
  // The finished crash has left the list, so entry 0 must be the engine. Its panning is still the
  // one given at the start, untouched by the new rate and volume.
  ASSERT_EQ(s.voices().size(), 1u);
  EXPECT_EQ(s.voices()[0].rate, 20000);
  EXPECT_EQ(s.voices()[0].volume, 70);
  EXPECT_EQ(s.voices()[0].panning, 64);
  stopengines(s.g);
  EXPECT_FALSE(sampleplaying(s.g, chan));
  EXPECT_TRUE(s.voices().empty());
}

TEST(Audio, RandomMusicNeverRepeatsNorStartsWithTheFirstNorPlaysTheShopTrack) {
  for (uint32_t seed : {1u, 2u, 77u, 123456u}) {
    Sound s;
    s.g.rng.seed = seed;
    // Only the choice is watched here: no module files to load.
    s.g.audio.musiclist = {};
    std::vector<int> picks;
    for (int i = 0; i < 300; ++i) {
      kappale(s.g, 99);
      picks.push_back(s.g.audio.lasttrack);
    }
    // Start-up leaves lasttrack at 0, so the rule against repeats also keeps module 0 from being
    // the first pick.
    EXPECT_NE(picks[0], 0) << "seed " << seed;
    std::set<int> seen;
    for (size_t i = 0; i < picks.size(); ++i) {
      EXPECT_GE(picks[i], 0);
      EXPECT_LT(picks[i], 5);
      if (i > 0) {
        EXPECT_NE(picks[i], picks[i - 1]) << "seed " << seed << " pick " << i;
      }
      seen.insert(picks[i]);
    }
    EXPECT_EQ(seen.size(), 5u) << "every pool module comes up";
  }
}

TEST(Audio, ASeededRunChoosesTheSameMusic) {
  std::vector<int> runs[2];
  // Each run builds its own game, so both start with the same lasttrack as well as the same seed.
  // The choice depends on both.
  for (auto& picks : runs) {
    Sound s;
    s.g.rng.seed = 99;
    s.g.audio.musiclist = {};
    for (int i = 0; i < 20; ++i) {
      kappale(s.g, 99);
      picks.push_back(s.g.audio.lasttrack);
    }
  }
  EXPECT_EQ(runs[0], runs[1]);
}

TEST(Audio, TheShopTrackIsAskedForByNumberAndReplacesThePlayingModule) {
  Sound s;
  s.g.cfg.mvoima = 40;
  kappale(s.g, 99);
  // The handle is kept because the next kappale overwrites it, and the old play must then be shown
  // to have stopped.
  const uint32_t menuPlay = s.g.audio.musichandle;
  const int last = s.g.audio.lasttrack;
  ASSERT_NE(menuPlay, 0u);
  EXPECT_GT(s.peak(48000), 0.01f);
  // The shop: module 5, and the pool's memory of the last pick stays.
  s.g.audio.musiclist[5] = "äänet\\musiikit\\ei-ole.s3m";
  testing::internal::CaptureStderr();
  kappale(s.g, 5);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("äänet\\musiikit\\ei-ole.s3m"), std::string::npos) << err;
  EXPECT_FALSE(s.mixer().musicPlaying(menuPlay));
  // A module asked for by number leaves lasttrack alone, so the next random pick still avoids the
  // one heard before the shop.
  EXPECT_EQ(s.g.audio.lasttrack, last);
  EXPECT_EQ(s.g.audio.musicmodule, 0u);
  EXPECT_EQ(s.g.audio.musichandle, 0u);
  EXPECT_EQ(s.peak(4800), 0.0f);
  // The real shop track plays.
  s.g.audio.musiclist[5] = "äänet\\musiikit\\humppa.s3m";
  kappale(s.g, 5);
  EXPECT_TRUE(s.mixer().musicPlaying(s.g.audio.musichandle));
  EXPECT_GT(s.peak(48000), 0.01f);
}

TEST(Audio, EveryModuleOfTheListPlaysThroughTheMixer) {
  Sound s;
  for (int i = 0; i < 6; ++i) {
    kappale(s.g, i);
    ASSERT_NE(s.g.audio.musichandle, 0u) << s.g.audio.musiclist[i];
    EXPECT_GT(s.peak(48000), 0.01f) << s.g.audio.musiclist[i];
  }
}

TEST(Audio, MusicVolumeStopAndTheMapBuildersPause) {
  Sound s;
  s.g.cfg.mvoima = 63;
  kappale(s.g, 0);
  const float loud = s.peak(48000);
  s.g.cfg.mvoima = 0;
  // A change to the setting reaches music that is already playing through this call.
  setmusicvolume(s.g);
  EXPECT_EQ(s.peak(4800), 0.0f);
  s.g.cfg.mvoima = 30;
  setmusicvolume(s.g);
  const float half = s.peak(48000);
  EXPECT_GT(half, 0.0f);
  // The two peaks come from different stretches of the tune, so only their order is checked and
  // not their ratio.
  EXPECT_LT(half, loud);
  // Stopped with its module kept; the next kappale frees it and plays anew.
  const uint32_t module = s.g.audio.musicmodule;
  stopmusic(s.g);
  EXPECT_EQ(s.g.audio.musichandle, 0u);
  EXPECT_EQ(s.g.audio.musicmodule, module);
  EXPECT_EQ(s.peak(4800), 0.0f);
  kappale(s.g, 99);
  EXPECT_NE(s.g.audio.musicmodule, module);
  // A freed handle gives 0 here. The check above must hold too: if the new module had taken over
  // the old number, this call would find a live module.
  EXPECT_EQ(s.mixer().playModule(module, true), 0u) << "the old module was freed";
  EXPECT_GT(s.peak(48000), 0.0f);
}

TEST(Audio, EffectsTakeTheirVolumeFromTheViews) {
  struct Case {
    const char* what;
    int x, y, index;
    int volume;  // -1: nothing plays; -2, -3: the strip, plays or not
  };
  const Case cases[] = {
      {"an explosion wholly in view 0", 160, 240, 0, 112},
      {"wholly in view 1", 1160, 240, 16, 112},
      {"a bullet impact wholly in view", 160, 240, 4, 56},
      {"half the square in view (80 wide)", 320, 240, 0, 56},
      {"far from both views", 600, 240, 0, -1},
      // View 0 moved so that only 10 x 31 of the square round (330, 40) shows.
      {"loudness 1, doubled, plays", 330, 40, 0, -2},
      {"loudness 1 for an impact plays nothing", 330, 40, 4, -3},
  };
  for (const Case& c : cases) {
    // A new game for each case, so that no voice of the case before is still listed.
    Sound s;
    if (c.volume <= -2) s.g.app.viewrect[0] = {0, 0, 260, 31};
    const auto v = loudness(s.g, c.x, c.y);
    // Checks the setup itself: the square reaches 80 to each side, so at x = 330 it begins at 250
    // and the view's edge at 260 leaves 10 columns. If loudness were no longer 1 here, the two
    // edge cases would prove nothing.
    if (c.volume <= -2) { EXPECT_EQ(std::max(v[0], v[1]), 1) << c.what; }
    soittele(s.g, c.x, c.y, c.index, 0);
    const auto voices = s.voices();
    if (c.volume == -1 || c.volume == -3) {
      EXPECT_TRUE(voices.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(voices.size(), 1u) << c.what;
    // An explosion plays at twice its loudness, so loudness 1 gives volume 2. The impact is not
    // doubled, which is why the same place in full view gives 112 for one and 56 for the other.
    const int want = c.volume == -2 ? 2 * std::max(v[0], v[1]) : c.volume;
    EXPECT_EQ(voices[0].volume, want) << c.what;
    EXPECT_EQ(voices[0].rate, 16000) << c.what;
    EXPECT_EQ(voices[0].panning, 0) << c.what;
    // Index 4 stands for any of five impact sounds, so its sample cannot be foretold.
    if (c.index != 4) {
      EXPECT_EQ(s.sampleIndex(voices[0].sample), c.index) << c.what;
    }
  }
}

TEST(Audio, BulletImpactsPickAmongFiveSounds) {
  Sound s;
  std::set<int> heard;
  for (int i = 0; i < 200; ++i) {
    soittele(s.g, 160, 240, 4, 0);
    // Voices of earlier shots may still be listed; the set absorbs the repeats.
    for (const auto& v : s.voices()) heard.insert(s.sampleIndex(v.sample));
  }
  EXPECT_EQ(heard, (std::set<int>{4, 6, 13, 14, 15}));
}

TEST(Audio, ExplosionShakePlaysNothing) {
  Sound s;
  soittele(s.g, 160, 240, -2, 1);
  EXPECT_TRUE(s.voices().empty());
  // Only view 0 sees the spot, so only the first bike shakes. The last argument weakens it: 1
  // gives 56 here, while 2 gives 28 in the test without sound.
  EXPECT_EQ(s.g.bikes[0].shake, 56);
  EXPECT_EQ(s.g.bikes[1].shake, 0);
}

TEST(Audio, WithoutSoundNothingLoadsOrPlaysButExplosionsStillShake) {
  TempGameDir dir("nosound");
  // Written before the driver starts, since the sound setting is already in force once start
  // returns.
  writeFile(dir.dir / "zarvo.INI", "[asetukset]\r\näänet=0\r\n");
  InDirectory in(dir.dir);
  HeadlessDriver d;
  d.start();
  Game& g = d.game();
  ASSERT_FALSE(g.cfg.soundon);
  EXPECT_EQ(g.audio.mixer, nullptr);
  EXPECT_EQ(g.audio.musichandle, 0u);
  EXPECT_EQ(playsample(g, 19, 16000, 100, 0), 0u);
  kappale(g, 99);
  EXPECT_EQ(g.audio.musichandle, 0u);
  const uint32_t seed = g.rng.seed;
  g.app.viewrect[0] = {0, 0, 320, 480};
  soittele(g, 160, 240, 4, 0);
  EXPECT_EQ(g.rng.seed, seed) << "no impact sound is drawn without sound";
  soittele(g, 160, 240, -2, 2);
  EXPECT_EQ(g.bikes[0].shake, 28);
  d.finish();
}

TEST(Audio, TheMenusStartARandomModuleAtStartUp) {
  TempGameDir dir("menumusic");
  InDirectory in(dir.dir);
  HeadlessDriver d;
  d.start();
  Game& g = d.game();
  ASSERT_TRUE(g.cfg.soundon);
  ASSERT_NE(g.audio.mixer, nullptr);
  // Never 0, because lasttrack begins at 0 and a pick does not repeat it.
  EXPECT_GE(g.audio.lasttrack, 1);
  EXPECT_LE(g.audio.lasttrack, 4);
  EXPECT_TRUE(g.audio.mixer->musicPlaying(g.audio.musichandle));
  std::vector<float> out(2 * 48000);
  g.audio.mixer->render(out.data(), 48000, 48000);
  EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.01f);
  d.finish();
  EXPECT_EQ(g.audio.mixer, nullptr);
}

TEST(Audio, MissingOrBrokenSoundFilesAreNamedAndStaySilent) {
  TempFolder t("broken");
  // Taken before InDirectory changes the current folder, since the good samples are copied from
  // here.
  const fs::path game = fs::current_path();
  fs::create_directories(t.dir / "äänet" / "musiikit");
  for (const char* f : {"pum.wav", "moottori3.wav", "klak.wav"}) fs::copy_file(game / "äänet" / f, t.dir / "äänet" / f);
  writeFile(t.dir / "äänet" / "klik.wav", "RIFF this is no wave at all");
  // The header is correct but no samples follow, and that counts as broken too.
  writeFile(t.dir / "äänet" / "klok.wav", wave(1, 16, 16000, ""));
  writeFile(t.dir / "äänet" / "musiikit" / "majesty.s3m", std::string(5000, 'x'));
  InDirectory in(t.dir);
  FreshGame fresh;
  Game& g = fresh.g;
  testing::internal::CaptureStderr();
  audiostart(g);
  std::string err = testing::internal::GetCapturedStderr();
  for (const char* name : {"äänet\\klik.wav", "äänet\\klok.wav", "äänet\\uzi.wav", "äänet\\raketti2.wav"})
    EXPECT_NE(err.find(name), std::string::npos) << name << " in:\n" << err;
  EXPECT_EQ(err.find("pum.wav"), std::string::npos) << err;
  // The three copied files fill slots 0, 3 and 18; the other slots stay 0, and playing them
  // returns 0.
  EXPECT_NE(g.audio.samples[0], 0u);
  EXPECT_NE(g.audio.samples[3], 0u);
  EXPECT_EQ(g.audio.samples[19], 0u);
  EXPECT_EQ(g.audio.samples[20], 0u);
  EXPECT_NE(playsample(g, 18, 16000, 100, 0), 0u);
  EXPECT_EQ(playsample(g, 19, 16000, 100, 0), 0u);
  EXPECT_EQ(playsample(g, 12, 16000, 100, 0), 0u);
  // One past the last sample and one before the first: both are refused instead of reading outside
  // the array.
  EXPECT_EQ(playsample(g, 24, 16000, 100, 0), 0u);
  EXPECT_EQ(playsample(g, -1, 16000, 100, 0), 0u);
  // The engine of a missing sample would restart every frame, quietly.
  EXPECT_FALSE(sampleplaying(g, 0));
  // A broken module and a missing one: named, no music, no crash.
  for (int i : {0, 1}) {
    // Captured anew for each module, so the name found must come from this call and not from the
    // one before.
    testing::internal::CaptureStderr();
    kappale(g, i);
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(g.audio.musiclist[i]), std::string::npos) << err;
    EXPECT_EQ(g.audio.musichandle, 0u);
  }
  audiostop(g);
}

TEST(Audio, NoSoundFolderGivesOneMessage) {
  TempFolder t("nofolder");
  InDirectory in(t.dir);
  FreshGame fresh;
  Game& g = fresh.g;
  testing::internal::CaptureStderr();
  audiostart(g);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("äänet"), std::string::npos);
  // One line for the whole folder, not one for each of the 24 samples.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(playsample(g, 0, 16000, 100, 0), 0u);
}

TEST(WaveFile, SampleFormatsAndChannelsBecomeMono16Bit) {
  TempFolder t("wave");
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<int16_t> want;  // empty: refused
  };
  std::string s16;
  // Negative values go in as two's complement: -1000 becomes 0xFC18, stored as 18 FC.
  for (int v : {0, 1000, -1000, 32767}) put16(s16, static_cast<uint16_t>(static_cast<int16_t>(v)));
  std::string stereo16;
  // Left and right alternate: 1000 and 3000 average to 2000, -2000 and 2000 to 0.
  for (int v : {1000, 3000, -2000, 2000}) put16(stereo16, static_cast<uint16_t>(static_cast<int16_t>(v)));
  // Eight-bit samples are centred on 128 and scaled by 256: 0xC0 is 192, and 64 * 256 is 16384,
  // while 0xFF gives 127 * 256 = 32512. The file cut to 30 bytes ends inside its format chunk,
  // before any data.
  const Case cases[] = {
      {"16-bit mono", wave(1, 16, 16000, s16), {0, 1000, -1000, 32767}},
      {"16-bit stereo is averaged", wave(2, 16, 22050, stereo16), {2000, 0}},
      {"8-bit unsigned", wave(1, 8, 8000, std::string("\x80\xC0\x40\xFF", 4)), {0, 16384, -16384, 32512}},
      {"no sound", wave(1, 16, 16000, ""), {}},
      {"not a wave", "hello there, this is text", {}},
      {"cut short", wave(1, 16, 16000, s16).substr(0, 30), {}},
  };
  for (const Case& c : cases) {
    const fs::path p = t.dir / "x.wav";
    writeFile(p, c.bytes);
    std::vector<int16_t> out;
    std::string err;
    const bool ok = loadwave(p, out, err);
    EXPECT_EQ(ok, !c.want.empty()) << c.what << ": " << err;
    if (!ok) {
      EXPECT_FALSE(err.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(out.size(), c.want.size()) << c.what;
    // A difference of 1 is allowed for rounding.
    for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], c.want[i], 1) << c.what << " " << i;
  }
  std::vector<int16_t> out;
  std::string err;
  EXPECT_FALSE(loadwave(t.dir / "none.wav", out, err));
  EXPECT_FALSE(err.empty());
}

TEST(AudioInAWar, EnginesSoundThroughTheMatchAndStopOutsideIt) {
  Battle b("engines");
  Game& g = b.g;
  // The battle rig silences a started game; this one is heard.
  g.cfg.soundon = true;
  ASSERT_EQ(g.app.screenmode, ScreenMode::peli);
  // The match's own music, drawn when its map was built.
  EXPECT_TRUE(g.audio.mixer->musicPlaying(g.audio.musichandle));
  EXPECT_GE(g.audio.lasttrack, 1);
  EXPECT_LE(g.audio.lasttrack, 4);
  for (int i = 0; i < 4; ++i) b.d.step();
  // The engine takes its rate and volume from the speed the frame starts with.
  const double speed[2] = {g.bikes[0].speed, g.bikes[1].speed};
  b.d.step();
  const auto voices = g.audio.mixer->voices();
  for (size_t p = 0; p < 2; ++p) {
    const uint32_t h = g.sim.enginechan[p];
    ASSERT_TRUE(g.audio.mixer->playing(h)) << p;
    const auto it = std::find_if(voices.begin(), voices.end(), [h](const Mixer::VoiceInfo& v) { return v.handle == h; });
    ASSERT_NE(it, voices.end());
    EXPECT_EQ(it->sample, g.audio.samples[3]);
    EXPECT_EQ(it->panning, p == 0 ? 64 : -64);
    // The expected values come from the game's own functions, so this checks that the right speed
    // reaches the mixer, not the formulas themselves.
    EXPECT_EQ(it->rate, enginerate(speed[p]));
    EXPECT_EQ(it->volume, enginevolume(speed[p], g.bikes[p].maxspeed));
  }
  // The same voices go on frame after frame.
  const auto chans = g.sim.enginechan;
  for (int i = 0; i < 5; ++i) b.d.step();
  // Equal handles show that the voices were kept and adjusted, not started afresh each frame.
  EXPECT_EQ(g.sim.enginechan, chans);
  // Out of the match the frame silences both.
  g.app.screenmode = ScreenMode::loppu;
  b.d.step();
  // Looks at the copied handles, so the check holds whatever the frame leaves in enginechan.
  for (uint32_t h : chans) EXPECT_FALSE(g.audio.mixer->playing(h));
}
