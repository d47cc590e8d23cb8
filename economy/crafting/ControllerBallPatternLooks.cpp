/*
 * Answers the playfield's questions about the selected ball by asking the crafting controller on
 * each call. Nothing is cached here, so a new selection shows from the next call on.
 */
#include "economy/crafting/ControllerBallPatternLooks.h"

#include "economy/crafting/CraftingController.h"

namespace carom {

Sprite ControllerBallPatternLooks::main() { return crafting_.currentWumbleSVG(); }
Sprite ControllerBallPatternLooks::prepared() { return crafting_.currentWumblePreparedSVG(); }
Sprite ControllerBallPatternLooks::thrown() { return crafting_.currentWumbleThrownSVG(); }
Sprite ControllerBallPatternLooks::hit() { return crafting_.currentWumbleHitSVG(); }
Sprite ControllerBallPatternLooks::crate() { return crafting_.currentWumbleSVGCrate(); }
std::string ControllerBallPatternLooks::soundType() { return crafting_.currentWumbleSoundType(); }

std::string ControllerBallPatternLooks::patternID() {
  // With no selected pattern the id is empty, whereas soundType() then still answers "standard".
  const auto pattern = crafting_.getCurrentActivePattern();
  return pattern ? pattern->itemID : std::string();
}

}  // namespace carom
