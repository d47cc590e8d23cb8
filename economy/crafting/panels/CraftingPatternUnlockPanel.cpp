/*
 * Reveals one unlocked pattern and binds its icon and name just before the panel moves in. The id
 * travels as panel context: MenuController carries it, setPanelContext stores it and
 * panelWillMoveIn resolves it, so the context has to arrive before the move. Claiming clears back
 * to the main screen and, for all but the first pattern, opens the crafting screen on that
 * pattern.
 */
#include "economy/crafting/panels/CraftingPatternUnlockPanel.h"

#include "economy/crafting/CraftingController.h"
#include "economy/crafting/panels/CraftingNavigation.h"
#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/device/Preferences.h"
#include "ui/panels/MenuController.h"

namespace carom {

void CraftingPatternUnlockPanel::showPatternUnlockPanel(std::string_view patternToUnlock) {
  MenuController::showUI(kPanelName, std::string(patternToUnlock));
}

void CraftingPatternUnlockPanel::setPanelContext(const std::any& context) {
  const auto* text = std::any_cast<std::string>(&context);
  patternName = text ? std::optional<std::string>(*text) : std::nullopt;
}

void CraftingPatternUnlockPanel::panelWillMoveIn() {
  if (!updatePattern(patternName)) MenuController::hideUI(kPanelName);
}

bool CraftingPatternUnlockPanel::updatePattern(std::optional<std::string> patternToUnlock) {
  CraftingController* crafting = CraftingController::instance();
  thePattern = crafting && patternToUnlock ? crafting->patternWithID(*patternToUnlock) : nullptr;
  // An id that matches no pattern takes this path too, not only a missing one, and it awards the
  // pattern as well as showing it.
  if (!thePattern && crafting && crafting->hasPatternToUnlock()) thePattern = crafting->awardDroppedPattern();
  if (!thePattern) {
    KDebug::LogError("[CraftingPatternUnlockPanel] Cannot find pattern to unlock: '" + patternToUnlock.value_or("") +
                     "'");
    return false;
  }
  // The fallback may have chosen another pattern, so the id is taken from the one shown; the claim
  // reads it.
  patternName = thePattern->itemID;
  if (Image* image = icon.get()) image->sprite = thePattern->svg();
  if (Text* name = nameLabel.get()) name->text = thePattern->localizedName();
  if (Image* badge = rarityBadge.get()) badge->gameObject()->setActive(false);
  return true;
}

void CraftingPatternUnlockPanel::claimButtonWasPressed() {
  const std::string id = patternName.value_or("");
  if (id == CraftingController::firstPattern()) {
    Preferences::device().setInt(kCraftingButtonTutorialKey, 1);
  } else {
    // Put off by a frame so that it follows the clearToMain below; the id is captured by value, so
    // the lambda needs nothing from this panel.
    AnimationHelper::playOnNextFrame(MenuController::instance(),
                                     [id] { CraftingNavigation::current().openCraftingDisplay("patterns", id); });
  }
  MenuController::clearToMain();
}

}  // namespace carom
