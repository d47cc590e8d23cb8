#pragma once

#include <optional>

namespace carom {

// The desktop's screen, asked before a window opens.
class Display {
 public:
  struct Area {
    int width = 0;
    int height = 0;
  };

  // Whether a window the player can see can open (a display server is reachable, or a video
  // driver was asked for by name).
  static bool available();
  // The first screen's area left to windows (without panels and docks), in window units.
  static std::optional<Area> usableArea();
};

}  // namespace carom
