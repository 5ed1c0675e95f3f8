// zarvo: the game, full screen in an SDL window. Run in the game folder.
#include "platform/sdl_run.h"

int main() { return runZarvo(); }
