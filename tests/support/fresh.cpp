/*
 * Sets a bike's present and earlier positions alike, so that no movement is left between frames.
 */
#include "support/fresh.h"

#include "draw/rotate.h"

void placebike(Bike& b, double x, double y, double angle) {
  b.x = b.prevx = b.oldx = x;
  b.y = b.prevy = b.oldy = y;
  b.angle = b.prevangle = angle;
  b.frame = rnd(angle * 0.1);
  b.speed = b.prevspeed = b.dspeed = 0;
  b.pushspeed = 0;
  b.leadspeed = 0;
  b.turnrate = 0;
}
