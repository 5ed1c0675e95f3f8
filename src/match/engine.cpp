/*
 * Keeps both engine samples running and in step with the bikes' speeds, starting one that has
 * stopped and keeping its channel in the game state between calls.
 */
#include "match/engine.h"

#include <cmath>

#include "audio/audio.h"
#include "draw/rotate.h"
#include "state/game.h"

int32_t enginerate(double s) { return rnd(std::fabs(s) * 50) + 16000; }

int32_t enginestartvolume(double s, int32_t maxspeed) {
  return maxspeed > 0 ? rnd(std::fabs(s) / maxspeed * 100) : 0;
}

int32_t enginevolume(double s, int32_t maxspeed) {
  return maxspeed > 0 ? rnd(std::fabs(s) / maxspeed * 50 + 50) : 50;
}

void enginesound(Game& g) {
  if (g.cfg.soundon != 1) return;
  for (size_t p = 0; p < 2; ++p) {
    const Bike& b = g.bikes[p];
    uint32_t& chan = g.sim.enginechan[p];
    if (!sampleplaying(g, chan))
      chan = playsample(g, sound::moottori, enginerate(b.speed), enginestartvolume(b.speed, b.maxspeed),
                        p == 0 ? 64 : -64);
    setsamplerate(g, chan, enginerate(b.speed));
    // Replaces the starting volume within the same call: a bike at rest starts at 0 and is set to
    // 50 at once.
    setsamplevolume(g, chan, enginevolume(b.speed, b.maxspeed));
  }
}
