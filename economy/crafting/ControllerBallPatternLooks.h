/*
 * Puts the crafting controller behind the playfield's interface, with no state beyond a reference
 * to it.
 */
#pragma once

#include <string>

#include "playfield/balls/BallPatternLooks.h"

namespace carom {

class CraftingController;

// The selected pattern's looks as the playfield asks them.
class ControllerBallPatternLooks : public BallPatternLooks {
 public:
  explicit ControllerBallPatternLooks(CraftingController& crafting) : crafting_(crafting) {}

  Sprite main() override;
  Sprite prepared() override;
  Sprite thrown() override;
  Sprite hit() override;
  Sprite crate() override;
  std::string soundType() override;
  std::string patternID() override;

 private:
  // Not owned. The controller itself creates and holds this object, so the reference lasts as long
  // as it is needed.
  CraftingController& crafting_;
};

}  // namespace carom
