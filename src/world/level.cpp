#include "world/level.h"

#include "app/game.h"

bool luemap(Game& g, const std::string& name) { (void)g; (void)name; return false; }
bool savemap(Game& g, const std::string& name) { (void)g; (void)name; return false; }
void luekent(Game& g) { (void)g; }
