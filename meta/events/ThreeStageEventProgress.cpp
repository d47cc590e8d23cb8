/*
 * Shows a won stage and holds continue back until its chest is claimed. The stage number and the
 * count of rewards already held decide this together: panelWillMoveIn reads both, panelDidMoveIn
 * fills the bar, and afterFill compares them to start a claim or free the continue button. A claim
 * runs through the pop-up to stageClaimed, which stores the reward and redraws the slots and
 * chests. Leaving drops the handler set on the shared close button.
 */
#include "meta/events/ThreeStageEventProgress.h"

#include <string>

#include "economy/freegift/FreeGiftCrateButton.h"
#include "meta/events/EventsController.h"
#include "meta/events/ThreeStageCollectButton.h"
#include "meta/events/ThreeStageProgressBar.h"
#include "meta/events/TimedEventMeta.h"
#include "meta/mapscreen/MapPanel.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "ui/audio/SoundController.h"
#include "ui/movers/BoingPopper.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {


void setChestOpen(const Ref<GameObject>& closed, const Ref<GameObject>& open, bool opened) {
  setActive(closed, !opened);
  setActive(open, opened);
}

}  // namespace

void ThreeStageEventProgress::setPanelContext(const std::any& context) {
  const auto* event = std::any_cast<std::shared_ptr<TimedEventMeta>>(&context);
  myEvent = event ? *event : nullptr;
}

void ThreeStageEventProgress::installCloseHandler() {
  if (CloseButton* close = CloseButton::instance()) {
    close->closeButtonHandler = [self = Ref<ThreeStageEventProgress>(this)] {
      if (ThreeStageEventProgress* panel = self.get()) panel->cancelWasPressed();
    };
  }
}

void ThreeStageEventProgress::panelWillMoveIn() {
  installCloseHandler();
  MapPanel::switchToMapMain();
  if (Text* title = titleLabel.get()) title->text = EventsController::threeStageEventTitle();
  stageProgress = EventsController::threeStageProgress();
  stageRewardsCollected = 0;
  countdown_.start(myEvent, finishesInTimerText);
  // fillSlots sets stageRewardsCollected, which setChests reads, so this order matters.
  fillSlots();
  setChests();
  hidePopups();
  // Empties the bar so the new stage fills after the panel has arrived, not during the move.
  if (ThreeStageProgressBar* bar = progressBar.get()) bar->resetDisplay();
}

void ThreeStageEventProgress::panelDidMoveIn() {
  canHitContinue = false;
  ThreeStageProgressBar* bar = progressBar.get();
  // No bar means no completion callback, so the claim check runs directly.
  if (bar == nullptr) {
    afterFill();
    return;
  }
  bar->updateDisplay(true, std::nullopt, [self = Ref<ThreeStageEventProgress>(this)] {
    if (ThreeStageEventProgress* panel = self.get()) panel->afterFill();
  });
}

// Another panel may have replaced or cleared the shared handler while it was on top, so it is
// installed again.
void ThreeStageEventProgress::panelWillReShow() { installCloseHandler(); }

void ThreeStageEventProgress::panelWillMoveOut() {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonHandler = nullptr;
  countdown_.stop();
}

void ThreeStageEventProgress::update() { countdown_.update(); }

void ThreeStageEventProgress::fillSlots() {
  const std::vector<std::string> rewards = EventsController::threeStageRewardItems();
  if (rewards.empty()) {
    stageRewardsCollected = 0;
    return;
  }
  stageRewardsCollected = static_cast<int>(rewards.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    FreeGiftCrateButton* slot = items[i].get();
    if (slot == nullptr) continue;
    slot->resetButton(static_cast<int>(i));
    if (i < rewards.size()) slot->setItem(rewards[i], true);
  }
}

void ThreeStageEventProgress::setChests() {
  // At stage 1 with no reward both chests are closed; one reward opens the first. At stage 2 the
  // first is open and the second waits for a second reward.
  const bool firstOpen = stageProgress >= 2 || (stageProgress == 1 && stageRewardsCollected == 1);
  const bool secondOpen = stageProgress >= 2 && stageRewardsCollected > 1;
  setChestOpen(stage1ChestClosed, stage1ChestOpen, firstOpen);
  setChestOpen(stage2ChestClosed, stage2ChestOpen, secondOpen);
}

void ThreeStageEventProgress::hidePopups() {
  if (ThreeStageCollectButton* popup = stage1ClaimPanel.get()) popup->hide();
  if (ThreeStageCollectButton* popup = stage2ClaimPanel.get()) popup->hide();
}

void ThreeStageEventProgress::afterFill() {
  hidePopups();
  // A chest is due while the rewards are one behind the stage: stage 1 with 0, stage 2 with 1.
  // Stage 2 with 2 rewards was claimed before, so continue is free at once.
  if (stageProgress == 1 && stageRewardsCollected == 0) {
    claimStage(1);
  } else if (stageProgress == 2 && stageRewardsCollected == 1) {
    claimStage(2);
  } else {
    canHitContinue = true;
  }
}

void ThreeStageEventProgress::claimStage(int stage) {
  // The reward is picked before the pop-up opens but joins the stage rewards only in stageClaimed,
  // once the player continues.
  const std::string reward = EventsController::dropThreeStageLootItem(stage);
  ThreeStageCollectButton* popup = (stage == 1 ? stage1ClaimPanel : stage2ClaimPanel).get();
  if (popup == nullptr) {
    stageClaimed(stage, reward);
    return;
  }
  // Hidden while the pop-up is up so the claim can't be left halfway; stageClaimed shows it again.
  CloseButton::show(false);
  popup->show(reward, [self = Ref<ThreeStageEventProgress>(this), stage, reward] {
    if (ThreeStageEventProgress* panel = self.get()) panel->stageClaimed(stage, reward);
  });
}

void ThreeStageEventProgress::stageClaimed(int stage, const std::string& reward) {
  hidePopups();
  // Added before fillSlots, which reads the rewards again and so counts the new one for setChests.
  EventsController::addThreeStageReward(reward);
  fillSlots();
  setChests();
  CloseButton::show(true);
  const std::size_t slotIndex = static_cast<std::size_t>(stage - 1);
  if (slotIndex < items.size()) {
    if (FreeGiftCrateButton* slot = items[slotIndex].get()) BoingPopper::boingPop(slot->transform(), 1.5f, 0.35f);
  }
  SoundController::playSoundEvent("UI_Button_Press");
  canHitContinue = true;
}

void ThreeStageEventProgress::continueDidPress() {
  if (!canHitContinue) return;
  if (CloseButton* close = CloseButton::instance()) close->closeButtonHandler = nullptr;
  MenuController::showUI(EventsController::kStartPanel, myEvent);
}

void ThreeStageEventProgress::cancelWasPressed() {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonHandler = nullptr;
  if (EventsController* events = EventsController::ifPresent()) events->closeThreeStageEvent(false);
}

}  // namespace carom
