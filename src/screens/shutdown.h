// Orderly shutdown: no more frames, settings written, surfaces released,
// audio closed.
#pragma once

struct Game;

void sulje(Game& g);
