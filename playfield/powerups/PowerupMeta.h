#pragma once

#include <string>

#include "platform/render/Sprite.h"
#include "playfield/powerups/PowerupDefinition.h"

namespace carom {

class Command;

// One powerup from a "definePowerup" line, with its icons. Owned by the powerup controller for the
// whole run.
struct PowerupMeta : PowerupDefinition {
  explicit PowerupMeta(const Command& line) : PowerupDefinition(line), powerupId(idColumn(line)) {}

  std::string powerupId;
  const Sprite* buttonSvg = nullptr;
  const Sprite* useInstructionsSvg = nullptr;
};

}  // namespace carom
