// Where the back buffer lands in the window: scaled with its 4:3 shape kept,
// by a whole factor where one fits (sharp pixels, black bars around), else
// the largest fit; and the way back from a window point to a buffer pixel.
#pragma once

struct ViewRect {
  int x = 0, y = 0, w = 0, h = 0;  // in the renderer's output pixels
  bool whole = false;              // a whole-number scale (nearest-pixel filtering)
  bool operator==(const ViewRect&) const = default;
};

// The picture's place in an output of outW x outH pixels.
ViewRect fitView(int outW, int outH, int bufW, int bufH);

struct BufferPoint {
  int x = 0, y = 0;
};

// A window point (in window units, winW x winH; the output may have more
// pixels on a high-density screen) as a back-buffer pixel, clamped into the
// buffer when it lies on the bars.
BufferPoint windowToBuffer(int wx, int wy, int winW, int winH, int outW, int outH,
                           const ViewRect& view, int bufW, int bufH);
