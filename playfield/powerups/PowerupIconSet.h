#pragma once

#include <vector>

#include "playfield/powerups/PowerupIcon.h"

namespace carom {

// The icons the shipped powerup and boost definitions name, taken from the running render
// system's vector art; none without a render system, so headless scenes look none up.
class PowerupIconSet {
 public:
  static std::vector<PowerupIcon> fromLibrary();
};

}  // namespace carom
