#pragma once

#include <utility>
#include <vector>

#include "platform/core/Signal.h"

namespace carom {

// A rectangle in screen pixels, origin bottom-left.
struct ScreenRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  bool contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// Insets of the screen's unobstructed part in pixels (notches, rounded corners). 0 on desktop.
struct SafeAreaInsets {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

// The size of the surface the game draws on, the safe area, and the "resolution changed" signal.
// The render system reports sizes; tests may set them. Main thread only.
class Screen {
 public:
  static int width();
  static int height();
  static ScreenRect safeArea();
  static void setSafeAreaInsets(const SafeAreaInsets& insets);

  // The display's modes (largest first); headless, or before the window opens, the surface size.
  static std::vector<std::pair<int, int>> resolutions();
  // Keeps the display awake while the game runs (or lets it sleep again).
  static void setNeverSleep(bool neverSleep);

  // Raised with the new width and height whenever the size changes.
  static Signal<int, int>& resolutionChanged();

  // The drawing surface's hook.
  static void setSize(int width, int height);
};

}  // namespace carom
