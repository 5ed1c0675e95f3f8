// Bitmap font text: strings and single glyphs from the two font strips.
#pragma once
#include <string>
#include <vector>

struct Game;
class Surface;

// Draws text (UTF-8) at (x, y) in size 0 (normal) or 1 (small).
void kirjota(Game& g, int x, int y, const std::string& text, Surface& dst, int size);
// kirjota for a text with colons ("liity: 10.0.0.1:27960"): the font has no
// colon, so each is drawn as two of its full stops, one above the other.
void kirjotacolons(Game& g, int x, int y, const std::string& text, Surface& dst, int size);
// Draws one glyph (one character, UTF-8) with its top-left at (x, y), variant 0 or 1.
void kirjain(Game& g, int x, int y, const std::string& ch, Surface& dst, int variant);
// The size that draws the small font in the mode in use: 1 at 640 x 480, 0
// at 320 x 240 (where size 1 draws nothing), for texts that must show in
// both modes.
int smallsize(const Game& g);
// A text in rows of at most `most` characters, broken at spaces (a word
// longer than a row is cut into row-long pieces); no rows for an empty text.
std::vector<std::string> fitlines(const std::string& text, int most);
// True when the font has a glyph for every character of the text (a ... z,
// A ... Z, å ä ö, 0 ... 9, "-", ".", "/", "*" and the space); anything else
// is drawn as an "a".
bool fontcan(const std::string& text);
// The text as the font can draw it: capital Å, Ä and Ö become small (the
// font draws A ... Z as a ... z itself), any other character the font lacks
// becomes a space, and runs of spaces become one.
std::string fonttext(const std::string& text);
