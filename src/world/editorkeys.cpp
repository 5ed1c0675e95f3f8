// The keys of the level editor.
#include "app/game.h"
#include "menus/luekey.h"

// Not written yet.
void editorkeys(Game& g) { (void)g; }
