/*
 * Fills one row from a handler and passes the collect press on to the controller. setAchievement
 * redraws the whole row, and the button, the count and the ready animation all follow the
 * handler's needsToBeCollected. Nothing here watches the handler, so a change in its progress
 * shows only when the row is set again. Scene references are tested before use, so a row lacking a
 * piece still shows the rest.
 */
#include "economy/achievements/AchievementFrame.h"

#include <algorithm>

#include "economy/achievements/AchievementController.h"
#include "economy/achievements/AchievementHandler.h"
#include "engine/text/AsciiCase.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/PanelStyle.h"
#include "ui/text/LocalizedUIDynamicText.h"

namespace carom {

void AchievementFrame::setAchievement(AchievementHandler* handler) {
  myAchievement = Ref<AchievementHandler>(handler);
  // Clearing the handler leaves the old texts and icons on screen, but isAchievement and
  // isReadyToCollect then answer false and a press does nothing.
  if (handler == nullptr) return;
  gameObject()->setName(handler->achievementID());
  // The test bot collects an achievement by this name.
  if (GameObject* button = collectButtonParent.get()) button->setName("collect_" + handler->achievementID());
  if (Text* label = title.get()) label->text = handler->localizedTitle();
  if (Text* label = description.get()) label->text = handler->localizedFlavor(false);
  if (Image* icon = achievementIcon.get()) icon->sprite = PanelStyle::vectorSprite(handler->info.iconName);
  processAward(handler->reward());
  if (Text* label = countLabel.get()) label->text = std::to_string(handler->count());
  if (LocalizedUIDynamicText* total = ofTotalLabel.get())
    total->updateReplacements(std::to_string(handler->goalCount()), "", "");
  updateButton();
  updateFill(handler->fillFraction());
  if (SimpleAnimator* ready = readyAnimation.get()) {
    if (isReadyToCollect()) {
      ready->playForward();
    } else {
      // Rows are reused along a chain, so an animation started for the last level has to be
      // stopped for one that isn't ready.
      ready->stopAndMoveToFront();
    }
  }
}

bool AchievementFrame::isAchievement(std::string_view id) const {
  const AchievementHandler* handler = myAchievement.get();
  return handler != nullptr && AsciiCase::equal(handler->info.achievementID, id);
}

bool AchievementFrame::isReadyToCollect() const {
  const AchievementHandler* handler = myAchievement.get();
  return handler != nullptr && handler->needsToBeCollected();
}

void AchievementFrame::collectButtonWasPressed() {
  AchievementHandler* handler = myAchievement.get();
  if (handler == nullptr) return;
  AchievementHandler* next = handler->nextAchievementInChain();
  AchievementController::processCompletedAchievement(handler);
  // The row moves on when the next link has a handler. At the end of a chain the same handler is
  // set again, so the button and count show its state after the collect.
  if (next != nullptr) {
    setAchievement(next);
  } else {
    setAchievement(handler);
  }
}

// Only the first letter picks the case: "coins:50" calls showCoins, and "crafted:" would too. A
// reward that is empty, has no colon or starts with another letter leaves the icons as they were.
void AchievementFrame::processAward(const std::string& reward) {
  if (reward.empty() || reward.find(':') == std::string::npos) return;
  switch (reward.front()) {
    case 'b':
      showBombs();
      break;
    case 'c':
      showCoins();
      break;
    case 'f':
      showFreezes();
      break;
    case 'm':
      showMallets();
      break;
    case 's':
      showShufflers();
      break;
    default:
      break;
  }
}

// Switches the chosen icon on and the others off in one pass. An empty reference matches no
// object, so it turns all of them off.
void AchievementFrame::activateTheOne(const Ref<GameObject>& icon) {
  for (const Ref<GameObject>* each : {&bombRewardIcon, &canOfBallsRewardIcon, &coinRewardIcon, &freezesRewardIcon,
                                      &malletRewardIcon, &mysteryIcon, &shufflerIcon}) {
    if (GameObject* object = each->get()) object->setActive(object == icon.get());
  }
}

// Every reward kind shows the one mystery icon: the reveal shows what it holds.
void AchievementFrame::showBombs() { activateTheOne(mysteryIcon); }
void AchievementFrame::showCanOfBalls() { activateTheOne(mysteryIcon); }
void AchievementFrame::showCoins() { activateTheOne(mysteryIcon); }
void AchievementFrame::showFreezes() { activateTheOne(mysteryIcon); }
void AchievementFrame::showMallets() { activateTheOne(mysteryIcon); }
void AchievementFrame::showShufflers() { activateTheOne(mysteryIcon); }

// The button and the count occupy the same corner of the row, so exactly one of them is active at
// a time.
void AchievementFrame::updateButton() {
  const bool ready = isReadyToCollect();
  if (GameObject* button = collectButtonParent.get()) button->setActive(ready);
  if (GameObject* count = countParent.get()) count->setActive(!ready);
}

void AchievementFrame::updateFill(float fraction) {
  // The handler's fillFraction is already within 0 to 1; the clamp holds that range for other
  // callers of this public method.
  const float clamped = std::clamp(fraction, 0.0f, 1.0f);
  if (Image* bar = fillBar.get()) bar->setFillAmount(clamped);
  if (Image* bar = fillBarChild.get()) bar->setFillAmount(clamped);
}

}  // namespace carom
