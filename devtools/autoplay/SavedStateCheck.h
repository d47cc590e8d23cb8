#pragma once

#include <string>

namespace carom {

// Whether the player's state on disk is whole and is the state the game holds: saves now, reads the
// newest save back through a store of its own and compares the two texts.
class SavedStateCheck {
 public:
  // Empty when the save is sound; otherwise what is wrong with it.
  static std::string problem();
};

}  // namespace carom
