// The game's own scaler for the window surface: the 5-6-5 back buffer made
// into the window's 32-bit pixels and enlarged by a whole factor, nearest
// pixel, into its place. It gives the picture the renderer gives, without a
// renderer (a software OpenGL spends most of a core on the same work).
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

// The window format's pixel of every 5-6-5 pixel: the colour SDL gives it
// on its way into the renderer's texture (SDL's own widening to 8 bits a
// channel, which is not quite the bits repeated), then packed for `format`.
struct PixelWidening {
  std::vector<uint32_t> of;  // 65536 entries
};
PixelWidening pixelWidening(const SDL_PixelFormat& format);

// A w x h picture (src, srcPitch pixels a row) enlarged k times into dst
// (dstPitch pixels a row) from its top left.
void scaleWhole(const uint16_t* src, int srcPitch, int w, int h, uint32_t* dst, int dstPitch, int k,
                const PixelWidening& px);
