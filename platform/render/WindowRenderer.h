#pragma once

#include <string>
#include <string_view>

struct SDL_Window;
struct SDL_Renderer;

namespace carom {

// Picks the renderer a window draws with. The GPU's when it has a real one; SDL's software
// renderer, so that our own painters draw the frame, when the only GL is a software rasteriser
// (it fills SDL's triangles many times slower than our painters, and on more threads) or when no
// accelerated renderer can be made. The renderer SDL_RENDER_DRIVER names is taken as it is.
struct WindowRenderer {
  SDL_Renderer* renderer = nullptr;
  // Why this one, for the log.
  std::string reason;

  // A renderer made for the window (none, with SDL's error as the reason, when SDL refuses).
  static WindowRenderer create(SDL_Window* window, bool vsync);
  // Whether a GL_RENDERER string names a software rasteriser.
  static bool isSoftwareGl(std::string_view glRenderer);
};

}  // namespace carom
