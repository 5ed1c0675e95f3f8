// zarvo: the game, full screen in an SDL window. Run in the game folder.
#include "frontends/sdl/run.h"

int main() { return runZarvo(); }
