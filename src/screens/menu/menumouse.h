// The menu pages' mouse: a release over a menu item runs its action.
#pragma once

struct Game;

// The button was let go on a menu page: the item under the pointer acts
// (the captions on the main page, the back button and the set-up page's
// items elsewhere).
void menurelease(Game& g);
