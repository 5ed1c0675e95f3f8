// The generator's own lettering: one 5 x 7 pixel design, used directly for
// the game's small font strip, and as strokes through its pixel centres for
// the big font strip and every text drawn on the pictures.
#pragma once
#include <string>

#include "raster.h"

namespace gen {

// The glyph strips of the game's bitmap font: 43 glyphs in the game's order.
Image8 makeSmallFontStrip();  // "abc2": 6 px cells, 258 x 10
Image8 makeBigFontStrip();    // "abc": 13 px cells, 560 x 16
// The 43 characters of the strips, in glyph order (UTF-8).
const char* fontStripOrder();

struct TextStyle {
  float cap = 12;        // height of a capital in pixels
  float weight = 0.36f;  // stroke radius as a share of one pixel step
  float track = 1.0f;    // extra spacing between characters, in pixel steps
  Col body = {1, 1, 1};
  Col body2 = {-1, 0, 0};  // when set (r >= 0), the body fades to this at the bottom
  bool outlined = false;
  Col outline = {0, 0, 0};
  float outlineWidth = 1.2f;
  bool additive = false;  // add the text as light instead of painting it
};

// Width in pixels of a UTF-8 text at a style.
float textWidth(const std::string& text, const TextStyle& st);
// Draws a UTF-8 text with its top-left corner at (x, y).
void drawText(Canvas& cv, float x, float y, const std::string& text, const TextStyle& st);
// Draws a text centred on (cx, cy).
void drawTextCentred(Canvas& cv, float cx, float cy, const std::string& text,
                     const TextStyle& st);

}  // namespace gen
