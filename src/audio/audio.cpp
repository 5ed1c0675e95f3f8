#include "audio/audio.h"

#include "app/game.h"

void audiostart(Game& g) { (void)g; }
void audiostop(Game& g) { (void)g; }
void stopengines(Game& g) { (void)g; }
void kappale(Game& g, int index) { (void)g; (void)index; }
void stopmusic(Game& g) { (void)g; }
