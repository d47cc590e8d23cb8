/*
 * Holds the process-wide screen size, safe-area insets and change signal behind static functions.
 * setSize is where the size changes and the signal is raised; safeArea derives its rectangle from
 * the current size and insets at each call. The display modes and the screen saver are asked of
 * SDL directly.
 */
#include "platform/render/Screen.h"

#include <SDL.h>

#include <algorithm>

#include "platform/render/RenderSurface.h"

namespace carom {
namespace {

struct State {
  int width = RenderSurfaceOptions::kDefaultWidth;
  int height = RenderSurfaceOptions::kDefaultHeight;
  SafeAreaInsets insets;
  Signal<int, int> changed;
};

State& state() {
  // Never freed: handlers may disconnect during exit.
  static auto* s = new State();
  return *s;
}

}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }

ScreenRect Screen::safeArea() {
  const State& s = state();
  // With a 1000x500 screen and insets of left 40, right 10, top 30 and bottom 20, this gives x 40,
  // y 20, width 950, height 450.
  return {s.insets.left, s.insets.bottom, static_cast<float>(s.width) - s.insets.left - s.insets.right,
          static_cast<float>(s.height) - s.insets.top - s.insets.bottom};
}

void Screen::setSafeAreaInsets(const SafeAreaInsets& insets) { state().insets = insets; }

std::vector<std::pair<int, int>> Screen::resolutions() {
  std::vector<std::pair<int, int>> modes;
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
      SDL_DisplayMode mode{};
      if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
      const std::pair<int, int> size{mode.w, mode.h};
      // SDL lists a size once per refresh rate and pixel format; keeping its first place preserves
      // SDL's order.
      if (std::find(modes.begin(), modes.end(), size) == modes.end()) modes.push_back(size);
    }
  }
  if (modes.empty()) modes.emplace_back(width(), height());
  return modes;
}

void Screen::setNeverSleep(bool neverSleep) {
  if (neverSleep)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

Signal<int, int>& Screen::resolutionChanged() { return state().changed; }

void Screen::setSize(int width, int height) {
  State& s = state();
  if (width == s.width && height == s.height) return;
  // Stored before the signal is raised, so handlers that call width() or height() read the new
  // size.
  s.width = width;
  s.height = height;
  s.changed.emit(width, height);
}

}  // namespace carom
