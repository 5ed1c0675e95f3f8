// Whether SDL's renderer draws on a graphics processor. A software OpenGL
// (Mesa's llvmpipe, softpipe or swrast, common on virtual machines and
// under Xvfb) or SDL's software renderer does the work on the processor,
// and far more of it than the game's own scaler.
#pragma once
#include <SDL.h>

// False when the machine plainly has no graphics processor to render with:
// no render node or card under `dri` (/dev/dri) and no NVIDIA device, or
// Mesa told to render in software (LIBGL_ALWAYS_SOFTWARE). Asked first, so
// such a machine never loads an OpenGL driver (tens of megabytes and a
// thread for every core) just to learn it renders on the processor.
bool mayHaveGpu(const char* dri = "/dev/dri", const char* dev = "/dev");

// True for the renderer string of a software OpenGL.
bool softwareGlName(const char* glRenderer);

// True when `renderer` draws on a graphics processor: an accelerated
// renderer, and if it is an OpenGL one, its OpenGL names no software
// rasterizer.
bool rendersOnGpu(SDL_Renderer* renderer);
