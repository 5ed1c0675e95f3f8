// The level editor's state: pointer, selection, drags, gate drawing, the
// look and flags of new houses, the view's scroll position, its notice.
#pragma once
#include <cstdint>
#include <string>

struct EditorState {
  int32_t mousex = 0, mousey = 0;  // the pointer on the screen (back-buffer pixels)
  int32_t editsel = 0;             // a house index or a gate index
  int32_t editkind = 0;            // 0 a house, 1 a gate's first end point, 2 its second
  int32_t dragx = 0, dragy = 0;    // grab point; a drag is on while both are non-zero
  bool gatemode = false;           // buttons draw gates instead of placing houses
  int32_t gatex = 0, gatey = 0;    // map point where a gate drag started
  std::string gatebutton;          // "vasen" or "oikea" while a gate is drawn
  int32_t newlook = 0;             // picture of houses placed from now on
  bool newshadow = false, newturned = false, newghost = false;
  int32_t winx = 10, winy = 10;    // the tool window on the screen
  double taloscroll = 0;           // the house picker's scroll
  int32_t scrollx = 0, scrolly = 0;  // the working view's scroll position

  // A message for the player on the working view (a warning after a save,
  // a failed load or save) and the seconds it still shows.
  std::string notice;
  double noticetime = 0;
  // The save prompt's name is a level that exists: Enter once more replaces
  // it, any other key goes on with the name.
  bool replaceasked = false;
};
