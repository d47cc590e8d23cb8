#pragma once

namespace carom {

class Game;

// Adds what the player sees and touches to a game: pointer and keyboard input, then rendering
// (a 540 x 960 window on the desktop, the default 1080 x 1920 surface headless).
class Presentation {
 public:
  static constexpr int kWindowWidth = 540;
  static constexpr int kWindowHeight = 960;

  static void install(Game& game);
};

}  // namespace carom
