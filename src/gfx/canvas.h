// The text canvas of a surface: pens, lines, rectangle outlines and a small
// built-in text face, drawn straight into the surface's pixels with the
// platform's line rules (the end point of a line is not set).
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
  Pen pen;
  ColorRef fontColor = 0;        // text colour
  ColorRef brushColor = 0xFFFFFF;  // text background
  bool textOpaque = true;        // background drawn behind text

  void moveTo(int x, int y);
  // A line from the current position to (x, y), which itself is not set;
  // (x, y) becomes the current position. Dashes run on along a poly-line.
  void lineTo(int x, int y);
  // Outline of (l, t, r, b) with the current pen (r and b exclusive), no fill.
  void rectangle(int l, int t, int r, int b);
  // Text with its top-left at (x, y) in the built-in face, font colour on the
  // brush colour.
  void textOut(int x, int y, const std::string& text);
  // Height of a line of text in pixels.
  static int textHeight();
  int penX() const { return x_; }
  int penY() const { return y_; }

 private:
  void plot(int x, int y);
  Surface& s_;
  int x_ = 0, y_ = 0;
  int dashPos_ = 0;
};
