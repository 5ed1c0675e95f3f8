// Whether SDL's renderer draws on a graphics processor. A software OpenGL
// (Mesa's llvmpipe, softpipe or swrast, common on virtual machines and
// under Xvfb) or SDL's software renderer does the work on the processor,
// and far more of it than the game's own scaler.
#pragma once
#include <SDL.h>

// True for the renderer string of a software OpenGL.
bool softwareGlName(const char* glRenderer);

// True when `renderer` draws on a graphics processor: an accelerated
// renderer, and if it is an OpenGL one, its OpenGL names no software
// rasterizer.
bool rendersOnGpu(SDL_Renderer* renderer);
