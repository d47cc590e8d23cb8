#pragma once

#include <string>

#include "platform/render/Sprite.h"

namespace carom {

// One icon the powerup and boost definitions may name.
struct PowerupIcon {
  std::string name;
  Sprite sprite;
};

}  // namespace carom
