#include "audio/audio.h"

#include "app/game.h"

void audiostart(Game& g) { (void)g; }
void audiostop(Game& g) { (void)g; }
void stopengines(Game& g) { (void)g; }
void kappale(Game& g, int index) { (void)g; (void)index; }
void stopmusic(Game& g) { (void)g; }
uint32_t playsample(Game& g, int index, int rate, int volume, int panning) {
  (void)g; (void)index; (void)rate; (void)volume; (void)panning;
  return 0;
}
bool sampleplaying(Game& g, uint32_t handle) { (void)g; (void)handle; return false; }
void setsamplerate(Game& g, uint32_t handle, int rate) { (void)g; (void)handle; (void)rate; }
void setsamplevolume(Game& g, uint32_t handle, int volume) { (void)g; (void)handle; (void)volume; }
