/*
 * Sets the first ingredient's picture just before the panel moves in, and on continue stores a
 * flag in the device preferences before it clears the panels.
 */
#include "economy/crafting/panels/CraftingIntroPanel.h"

#include "economy/crafting/CraftingController.h"
#include "economy/crafting/panels/CraftingPatternUnlockPanel.h"
#include "engine/logging/KDebug.h"
#include "platform/device/Preferences.h"
#include "ui/panels/MenuController.h"

namespace carom {

void CraftingIntroPanel::panelWillMoveIn() {
  const std::string first = CraftingController::firstIngredient();
  KDebug::LogPink("INGREDIENT " + first);
  const CraftingController* crafting = CraftingController::instance();
  const auto ingredient = crafting ? crafting->ingredientWithID(first) : nullptr;
  // An empty sprite replaces the picture when there is no controller or the id is undefined.
  if (Image* image = ingredientIcon.get()) image->sprite = ingredient ? ingredient->svg() : Sprite{};
}

void CraftingIntroPanel::continueButtonWasPressed() {
  Preferences::device().setInt(CraftingPatternUnlockPanel::kCraftingButtonTutorialKey, 1);
  MenuController::clearToMain();
}

}  // namespace carom
