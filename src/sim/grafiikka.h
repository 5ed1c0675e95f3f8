// Drawing the two bikes into both views: bodies or wrecks, headlights, the
// glow beside each rider pointing toward the opponent, and the separator
// between the views.
#pragma once

struct Game;

void grafiikka(Game& g);
