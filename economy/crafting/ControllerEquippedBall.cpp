/*
 * Reads the selected pattern's id at each request, giving an empty string while none is selected.
 */
#include "economy/crafting/ControllerEquippedBall.h"

#include "economy/crafting/CraftingController.h"

namespace carom {

std::string ControllerEquippedBall::activePatternId() {
  const auto pattern = crafting_.getCurrentActivePattern();
  return pattern ? pattern->itemID : std::string();
}

}  // namespace carom
