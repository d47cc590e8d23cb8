/*
 * Keeps an ingredient's count in step with the state list stored under its id, writing it back
 * after each change. The display name falls back to its key, and the graphic is fetched on demand.
 */
#include "economy/crafting/CraftingIngredient.h"

#include <algorithm>
#include <cstdint>

#include "economy/crafting/CraftingArt.h"
#include "engine/logging/KDebug.h"
#include "foundation/state/GameStateList.h"
#include "ui/localization/LocalizationController.h"

namespace carom {

void CraftingIngredient::loadState() {
  GameStateList stateList(itemID);
  itemCount = std::max(0, stateList.nextInt(0));
}

void CraftingIngredient::saveState() const {
  GameStateList stateList(itemID);
  stateList.reset();
  stateList.pushState(static_cast<std::int32_t>(itemCount));
  stateList.save(true);
}

void CraftingIngredient::increment(int amount) {
  if (amount == 0) {
    KDebug::LogError("[CraftingController] Tried to increment crafting ingredient '" + itemID +
                     "' count by 0. This probably indicates a logic error somewhere.");
    return;
  }
  // The sum is taken in 64 bits so that it cannot overflow before clamping: 3 held and -5 give 0,
  // and a total above INT32_MAX stays there.
  const long long total = static_cast<long long>(itemCount) + amount;
  itemCount = total < 0 ? 0 : static_cast<int>(std::min<long long>(total, static_cast<long long>(INT32_MAX)));
  if (itemCount == 1) highlightDisplay = true;
  saveState();
}

std::string CraftingIngredient::localizedName() const {
  return LocalizationController::stringForKey(locKey).value_or(locKey);
}

Sprite CraftingIngredient::svg() {
  // An empty result is looked up again on the next call.
  if (svgAsset_.empty() && art != nullptr) svgAsset_ = art->svgWithID(svgID);
  return svgAsset_;
}

}  // namespace carom
