/*
 * Loads picture files into surfaces, with or without a transparent key, and builds sets of turned
 * frames. The loaders decode through readPicture, which also keeps the load profile when there is
 * one. Errors travel as exceptions naming the file where a surface cannot be made; loadoptional
 * turns them into a message and null.
 */
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "draw/pixels.h"
#include "draw/rotate.h"
#include "files/bmpload.h"
#include "files/paths.h"
#include "files/picload.h"
#include "lang/tr.h"
#include "state/game.h"

namespace {

Picture readPicture(Game& g, const std::string& file) {
  LoadProfile* prof = g.loadprofile;
  if (!prof) return loadPicture(file);
  // If decoding throws, neither the time nor the file is added to the profile.
  const double t0 = prof->now();
  Picture p = loadPicture(file);
  prof->decode += prof->now() - t0;
  prof->files.push_back(file);
  return p;
}

// A surface for a picture; a size the display cannot make names the file.
SurfacePtr surfaceFor(const std::string& file, int w, int h) {
  try {
    return createSurface(w, h);
  } catch (const DisplayError& e) {
    throw std::runtime_error("cannot load picture " + file + ": " + e.what());
  }
}

}  // namespace

std::string numbered(const std::string& stem, int index) {
  return stem + std::to_string(index) + ".bmp";
}

SurfacePtr loadplain(Game& g, const std::string& file) {
  const Picture p = readPicture(g, file);
  SurfacePtr s = surfaceFor(file, p.width, p.height);
  drawPicture(p, *s);
  s->releaseCanvas();
  return s;
}

SurfacePtr loadkeyed(Game& g, const std::string& file) {
  const Picture p = readPicture(g, file);
  SurfacePtr s = surfaceFor(file, p.width, p.height);
  Erase(kTransparent, *s);
  // The key is set while the surface holds only the kTransparent fill. loadownkey sets it after
  // drawing, with the picture's own pixels in place, so the two orders are not interchangeable.
  SetKey(*s, 1, 1);
  drawPicture(p, *s);
  s->releaseCanvas();
  return s;
}

SurfacePtr loadownkey(Game& g, const std::string& file) {
  SurfacePtr s = loadplain(g, file);
  SetKey(*s, 1, 1);
  return s;
}

void loadinto(Game& g, const std::string& file, Surface& dst) {
  drawPicture(readPicture(g, file), dst);
  dst.releaseCanvas();
}

// The caller must have filled the set with surfaces, as each is dereferenced. Frame k gets the
// angle -10 * k: frame 9 has -90 and frame 36 has -360, which makes 37 frames.
void rotateset(Game& g, Surface& src, RotSet& set) {
  LoadProfile* prof = g.loadprofile;
  const double t0 = prof ? prof->now() : 0.0;
  for (int k = 0; k <= 36; ++k) {
    Surface& f = *set[k];
    Erase(kTransparent, f);
    SetKey(f, 1, 1);
    surffaa(g, src, f, -10 * k);
  }
  if (prof) {
    prof->rotate += prof->now() - t0;
    prof->frames += 37;
  }
}

void loadrotated(Game& g, const std::string& file, RotSet& set, int w, int h) {
  g.a.s_temp = loadplain(g, file);
  // One side that is not positive replaces both: a 100 x 60 picture with w 40 and h 0 gives 50 x
  // 30. A side of 1 pixel halves to 0 and is refused.
  if (w <= 0 || h <= 0) {
    w = g.a.s_temp->width() / 2;
    h = g.a.s_temp->height() / 2;
    if (w <= 0 || h <= 0)
      throw std::runtime_error("cannot load picture " + file + ": " + std::to_string(g.a.s_temp->width()) +
                               " x " + std::to_string(g.a.s_temp->height()) +
                               " is too small to turn at half size");
  }
  for (SurfacePtr& f : set) f = surfaceFor(file, w, h);
  rotateset(g, *g.a.s_temp, set);
  g.a.s_temp.reset();
}

std::string localized(const std::string& file) {
  const std::string folder = "kuvat\\";
  // The prefix must match exactly, backslash and case included. "kuvat\talo5.bmp" becomes
  // "kuvat\en\talo5.bmp" if that file is found.
  if (currentlanguage() == Language::suomi || file.compare(0, folder.size(), folder) != 0) return file;
  const std::string en = folder + "en\\" + file.substr(folder.size());
  return findGameFile(en) ? en : file;
}

SurfacePtr loadoverlay(Game& g, const std::string& file) {
  const std::string en = localized(file);
  // Null means either that no translated picture applies or that loading it failed.
  return en == file ? nullptr : loadoptional(g, en);
}

SurfacePtr loadoptional(Game& g, const std::string& file) {
  try {
    return loadplain(g, file);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvo: %s\n", e.what());
    return nullptr;
  }
}
