#include "platform/render/Screen.h"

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
  static State s;
  return s;
}

}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }

ScreenRect Screen::safeArea() {
  const State& s = state();
  return {s.insets.left, s.insets.bottom, static_cast<float>(s.width) - s.insets.left - s.insets.right,
          static_cast<float>(s.height) - s.insets.top - s.insets.bottom};
}

void Screen::setSafeAreaInsets(const SafeAreaInsets& insets) { state().insets = insets; }

Signal<int, int>& Screen::resolutionChanged() { return state().changed; }

void Screen::setSize(int width, int height) {
  State& s = state();
  if (width == s.width && height == s.height) return;
  s.width = width;
  s.height = height;
  s.changed.emit(width, height);
}

}  // namespace carom
