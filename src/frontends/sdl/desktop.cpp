#include "frontends/sdl/desktop.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The window a property of `w` names, or 0 (no such property).
Window namedWindow(Display* dpy, Window w, Atom prop) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window out = 0;
  if (XGetWindowProperty(dpy, w, prop, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
      data && type == XA_WINDOW && format == 32 && count == 1)
    out = *reinterpret_cast<Window*>(data);
  if (data) XFree(data);
  return out;
}

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

bool desktopManagesFullscreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* dpy = info.info.x11.display;
  if (!dpy) return true;
  // An EWMH window manager names its check window on the root window, and
  // the check window names itself; a manager that has gone leaves the first
  // without the second.
  const Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  const Window wm = namedWindow(dpy, DefaultRootWindow(dpy), check);
  if (!wm) return false;
  XSync(dpy, False);
  auto* old = XSetErrorHandler(ignoreErrors);
  const Window self = namedWindow(dpy, wm, check);
  XSync(dpy, False);
  XSetErrorHandler(old);
  return self == wm;
}
