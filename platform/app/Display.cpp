#include "platform/app/Display.h"

#include <SDL.h>

#include <string_view>

namespace carom {

bool Display::available() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // With no display server SDL falls back to a driver that shows nothing; one asked for by name
  // (SDL_VIDEODRIVER, as the tests do) is a choice.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const bool showsNothing = driver == "offscreen" || driver == "dummy";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return !showsNothing || (asked && *asked);
}

std::optional<Display::Area> Display::usableArea() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::nullopt;
  SDL_Rect bounds{};
  const bool known = SDL_GetDisplayUsableBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (!known) return std::nullopt;
  return Area{bounds.w, bounds.h};
}

}  // namespace carom
