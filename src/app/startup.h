// Program start: reading the settings and choosing the display mode, bringing
// the display up, and the complete load that ends on the main menu.
#pragma once

struct Game;

// Removes the temporary files that saves killed half-way left beside the
// settings file and in the level folder.
void removeleftovers();
// Removes those leftovers, reads the settings, chooses the display mode and starts audio.
void FormCreate(Game& g);
// Shows the texts in the language asked for on the command line, else the
// settings file's, else the system's; a language whose catalogue is
// missing stays Finnish, with a message.
void chooselanguage(Game& g);
// The display comes up: both buffers at the chosen mode's size, cleared.
void startDisplay(Game& g);
// The complete load; ends with frames running and lasttick taken.
void DGCScreen1Initialize(Game& g);
// The display geometry of the mode in use.
void setgeometry(Game& g);
// FormCreate, startDisplay and DGCScreen1Initialize in order.
void startgame(Game& g);
