#pragma once

#include <vector>

namespace carom {

// The screen settings a player can change: the resolution and full screen of the window, how
// many vertical blanks a frame waits for (0 none, 1 every one, 2 every second one) and the
// anti-aliasing sample count. They act on the running game's surface; with none they are only
// kept. The 2D renderer draws the same at any sample count, so that setting is kept for the
// preferences. Main thread only.
class ScreenSettings {
 public:
  struct Resolution {
    int width = 0;
    int height = 0;
    bool operator==(const Resolution&) const = default;
  };

  // The sizes the screen offers, largest first; headless, the surface's own size.
  static std::vector<Resolution> supportedResolutions();
  // The size drawn to now.
  static Resolution currentResolution();
  static bool fullScreen();
  // A window goes to full screen, or back to a window of this size; headless, the surface takes
  // the size.
  static void setResolution(int width, int height, bool fullScreen);

  static int vSyncCount();
  // Any count above 0 turns the window's vertical sync on; the frame rate paces the rest.
  static void setVSyncCount(int count);
  static int antiAliasing();
  static void setAntiAliasing(int samples);
};

}  // namespace carom
