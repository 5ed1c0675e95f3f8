// The effects of frames played again: a sound a frame started is not
// started twice when the frame is played again and starts it again, one it
// no longer starts is stopped, and a new one starts; final frames are
// forgotten.
#include <gtest/gtest.h>

#include "audio/audio.h"
#include "audio/mixer.h"
#include "support/fresh.h"

namespace {

struct Sound : FreshGame {
  Sound() { audiostart(g); }
  size_t voices() { return g.audio.mixer->voices().size(); }
};

TEST(SoundLog, AFramePlayedAgainStartsEachSoundOnce) {
  Sound s;
  Game& g = s.g;
  ASSERT_NE(g.audio.mixer, nullptr);
  const size_t quiet = s.voices();
  soundframe(g, 7, false);
  const uint32_t boom = playsample(g, sound::pum, 22050, 64, 0);
  const uint32_t crash = playsample(g, sound::kilkol, 22050, 64, 0);
  soundframeend(g);
  ASSERT_NE(boom, 0u);
  EXPECT_EQ(s.voices(), quiet + 2);
  // Played again: the explosion again (the same voice), the crash not, a cry new.
  soundframe(g, 7, true);
  EXPECT_EQ(playsample(g, sound::pum, 22050, 64, 0), boom);
  const uint32_t cry = playsample(g, sound::kuolio, 22050, 64, 0);
  soundframeend(g);
  EXPECT_NE(cry, boom);
  EXPECT_TRUE(sampleplaying(g, boom));
  EXPECT_FALSE(sampleplaying(g, crash));
  EXPECT_TRUE(sampleplaying(g, cry));
  EXPECT_EQ(s.voices(), quiet + 2);
  // Another frame's sound of the same sample is a sound of its own.
  soundframe(g, 8, false);
  EXPECT_NE(playsample(g, sound::pum, 22050, 64, 0), boom);
  soundframeend(g);
  // Final frames are forgotten: played again (which cannot happen) they
  // would start anew.
  soundsfinal(g, 8);
  EXPECT_TRUE(g.audio.started.empty());
}

}  // namespace
