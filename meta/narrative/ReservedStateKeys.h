#pragma once

#include <string_view>

namespace carom {

// The game-state keys and key families the game keeps its own progress under. A name that
// configuration lines choose (a map chest's id) must not be one of them, or marking it would write
// over the player's progress and clearing it would delete that progress.
class ReservedStateKeys {
 public:
  // Letter case ignored, as configuration ids are lower-cased.
  static bool isReserved(std::string_view key);
};

}  // namespace carom
