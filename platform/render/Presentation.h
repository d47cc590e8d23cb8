#pragma once

namespace carom {

class Game;

// Adds what the player sees and touches to a game: pointer and keyboard input, then rendering
// (a window fitting the screen on the desktop, the default 1080 x 1920 surface headless).
class Presentation {
 public:
  static void install(Game& game);
};

}  // namespace carom
