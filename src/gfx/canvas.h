// The text canvas of a surface: pens, lines, rectangle outlines, a brush fill
// and a small built-in text face, drawn straight into the surface's pixels
// with the platform's line rules (the end point of a line is not set).
#pragma once
#include <cstdint>
#include <string>

class Surface;

// A colour value as the platform's drawing calls take it: 0x00BBGGRR.
using ColorRef = uint32_t;
constexpr ColorRef makeColorRef(int r, int g, int b) {
  return static_cast<ColorRef>(r) | (static_cast<ColorRef>(g) << 8) |
         (static_cast<ColorRef>(b) << 16);
}
// 0x00BBGGRR to a 5-6-5 pixel (truncating, as the picture loader does).
uint16_t colorRefTo565(ColorRef c);

// Solid, or the platform's cosmetic dash: 18 pixels drawn, 6 left out.
enum class PenStyle { Solid, Dash };
enum class PenMode { Copy, Merge };  // Merge ORs the pen colour into the pixel

struct Pen {
  ColorRef color = 0;  // black
  PenStyle style = PenStyle::Solid;
  int width = 1;
  PenMode mode = PenMode::Copy;
};

class Canvas {
 public:
  explicit Canvas(Surface& owner) : s_(owner) {}
  Pen pen;                         // default: 1 pixel, solid, black, copy
  ColorRef fontColor = 0;          // text colour
  ColorRef brushColor = 0xFFFFFF;  // text background and fillRect colour
  bool textOpaque = true;          // background drawn behind text

  void moveTo(int x, int y);
  // A line from the current position to (x, y), which itself is not set;
  // (x, y) becomes the current position. A dashed pen starts its pattern
  // afresh with every line. Lines come out the same whichever way they are
  // drawn (apart from which end is left out): where the line passes exactly
  // between two pixels, the upper or left one is set.
  void lineTo(int x, int y);
  // Outline of the rectangle with corners (l, t) and (r, b) with the current
  // pen: the corners are put in order first and the right and bottom edges
  // are exclusive, so the outline runs along columns min..max-1 and rows
  // min..max-1. The inside is left alone (the platform's rectangle call also
  // fills it with the brush: call fillRect first for that).
  void rectangle(int l, int t, int r, int b);
  // The rectangle (l, t, r, b), right and bottom exclusive, in the brush colour.
  void fillRect(int l, int t, int r, int b);
  // Text with its top-left at (x, y) in the built-in face: font colour on the
  // brush colour (when textOpaque). Characters outside the face show a box.
  void textOut(int x, int y, const std::string& text);
  // Height of a line of text, and the advance of one character, in pixels.
  static int textHeight();
  static int textWidth(const std::string& text);
  int penX() const { return x_; }
  int penY() const { return y_; }

 private:
  void plot(int x, int y, uint16_t c);
  // The line from (x0, y0) towards (x1, y1) without its end point; dash is
  // the dash pattern's position, carried on.
  void segment(int x0, int y0, int x1, int y1, int& dash);
  Surface& s_;
  int x_ = 0, y_ = 0;
};
