/*
 * Cuts a picture to one view by shrinking its source rectangle before blitClip draws it.
 */
#include "match/view.h"

#include "state/game.h"

void drawclipped(Surface& dst, const Rect& clip, int x, int y, bool keyed, const Surface& src) {
  blitclipped(dst, clip, x, y, keyed, src.fullRect(), src);
}

void blitclipped(Surface& dst, const Rect& clip, int x, int y, bool keyed, Rect sr, const Surface& src) {
  // With x = 90 and clip.left = 100, the first ten source columns are skipped and drawing starts
  // at 100.
  if (x < clip.left) {
    sr.left += clip.left - x;
    x = clip.left;
  }
  if (y < clip.top) {
    sr.top += clip.top - y;
    y = clip.top;
  }
  if (x + sr.width() > clip.right) sr.right = sr.left + (clip.right - x);
  if (y + sr.height() > clip.bottom) sr.bottom = sr.top + (clip.bottom - y);
  if (sr.empty()) return;
  blitClip(dst, x, y, keyed, sr, src);
}
