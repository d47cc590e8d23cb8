/*
 * Keeps one boost toggle in step with the count held by LevelStartBoosts. boostrap prepares it for
 * a level with the choice off, powerupButtonWasPressed flips it or opens the buy panel, and
 * updateOnPanelReshow refreshes it when the screen returns. A press with no boost held raises
 * hasTriggeredAPurchasePanel, and a later reshow with a positive count turns that flag into one
 * delayed press.
 */
#include "screens/leveldetail/StartWithBoostButton.h"

#include <algorithm>

#include "engine/config/EnvironmentController.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/AsciiCase.h"
#include "levels/catalogue/LevelController.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "screens/neighbours/LevelStartBoosts.h"
#include "ui/panels/MenuController.h"

namespace carom {

bool StartWithBoostButton::boostrap(const LevelMeta* level) {
  const bool unlocked = LevelStartBoosts::current().boostIsUnlocked(boostType);
  gameObject()->setActive(unlocked);
  if (!unlocked) return false;
  bool recommended = false;
  if (level && EnvironmentController::instance().boolForKey("show boost recommendations", false)) {
    const std::vector<std::string> boosts = LevelController::levelBoostRecommendations(level);
    recommended = std::any_of(boosts.begin(), boosts.end(),
                              [this](const std::string& id) { return AsciiCase::equal(id, boostType); });
  }
  if (GameObject* marker = recommendedMarker.get()) marker->setActive(recommended);
  isOn_ = false;
  showState();
  return true;
}

void StartWithBoostButton::updateOnPanelReshow() {
  const bool unlocked = LevelStartBoosts::current().boostIsUnlocked(boostType);
  gameObject()->setActive(unlocked);
  if (!unlocked) return;
  showState();
  checkToToggleOnAgain();
}

void StartWithBoostButton::checkToToggleOnAgain() {
  // A boost gained without this toggle's own buy panel leaves the choice as it was.
  if (!hasTriggeredAPurchasePanel || LevelStartBoosts::current().boostCount(boostType) <= 0) return;
  hasTriggeredAPurchasePanel = false;
  // The toggle may be gone after the 0.125 second wait, so the callback checks the Ref before
  // pressing.
  const Ref<StartWithBoostButton> self(this);
  AnimationHelper::playAfterDelay(this, kToggleAgainDelay, [self] {
    if (StartWithBoostButton* toggle = self.get()) toggle->powerupButtonWasPressed();
  });
}

void StartWithBoostButton::powerupButtonWasPressed() {
  hasTriggeredAPurchasePanel = false;
  MenuController::hideButtonMask();
  LevelStartBoosts& boosts = LevelStartBoosts::current();
  if (boosts.boostCount(boostType) <= 0) {
    isOn_ = false;
    hasTriggeredAPurchasePanel = true;
    boosts.showBuyBoostPanel(boostType);
  } else {
    isOn_ = !isOn_;
  }
  showState();
}

void StartWithBoostButton::showState() {
  const int count = LevelStartBoosts::current().boostCount(boostType);
  // A count that has fallen to zero also drops the choice, so the on-marker is not lit beside a
  // "+".
  if (count <= 0) isOn_ = false;
  if (Text* label = countLabel.get()) label->text = count > 0 ? "x" + std::to_string(count) : "+";
  if (GameObject* marker = onMarker.get()) marker->setActive(isOn_);
}

}  // namespace carom
