/*
 * Judges in two stages whether drawing is done by graphics hardware. mayHaveGpu needs no renderer
 * and looks at the environment and device directories; rendersOnGpu asks a renderer already made,
 * passing an OpenGL one's name to softwareGlName.
 */
#include "frontends/sdl/gpu.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

bool mayHaveGpu(const char* dri, const char* dev) {
  if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && std::strcmp(soft, "0") != 0)
    return false;
  namespace fs = std::filesystem;
  // With an error code, a missing or unreadable directory counts as having no match instead of
  // throwing.
  std::error_code ec;
  auto any = [&](const char* dir, const char* prefix) {
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
      if (it->path().filename().string().rfind(prefix, 0) == 0) return true;
    return false;
  };
  return any(dri, "renderD") || any(dri, "card") || any(dev, "nvidia");
}

bool softwareGlName(const char* glRenderer) {
  // No name counts as software, so a failed glGetString makes rendersOnGpu answer false.
  if (!glRenderer) return true;
  std::string s(glRenderer);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
    if (s.find(soft) != std::string::npos) return true;
  return false;
}

bool rendersOnGpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (info.flags & SDL_RENDERER_SOFTWARE) return false;
  // Six characters compared, so "opengles2" goes on to the name check as "opengl" does.
  if (std::strncmp(info.name, "opengl", 6) != 0) return true;  // an accelerated renderer of another kind
  // The renderer's context is current once it is made.
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned kGlRenderer = 0x1F01;
  return !softwareGlName(reinterpret_cast<const char*>(getString(kGlRenderer)));
}
