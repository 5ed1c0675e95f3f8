// The result screen ("loppu"): it shows the picture the match ended on
// (match/resultpicture.h); Enter goes on with the war.
#pragma once

struct Game;

// Enter on the result screen: the shop of the next match while the war
// has matches left, otherwise the menus.
void jatkasota(Game& g);
// The result block of the keyboard routine; true when luekey stops there.
bool resultkeys(Game& g);
