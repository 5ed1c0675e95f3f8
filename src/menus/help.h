// The help screens: fills the help lines for the page being shown.
#pragma once

struct Game;

void avusta(Game& g);
