/*
 * Plays the loss of a run in a fixed order. Moving in copies the progress and rewards to the
 * screen, only then does panelDidMoveIn reset the stored run, and after startDelay the bar drains,
 * with the chests closed and the slots cleared at its end. The shared close button acts as
 * continue until the panel leaves.
 */
#include "meta/events/ThreeStageEventLostProgress.h"

#include <string>

#include "economy/freegift/FreeGiftCrateButton.h"
#include "engine/scheduling/AnimationHelper.h"
#include "meta/events/EventsController.h"
#include "meta/events/ThreeStageProgressBar.h"
#include "platform/core/GameObject.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"

namespace carom {
// Progress 1 opens the first chest only, 2 opens both and 0 closes both, which is how the drain
// ends.
void ThreeStageEventLostProgress::setChests(int progress) {
  setActive(stage1ChestOpen, progress > 0);
  setActive(stage1ChestClosed, progress <= 0);
  setActive(stage2ChestOpen, progress > 1);
  setActive(stage2ChestClosed, progress <= 1);
}

void ThreeStageEventLostProgress::panelWillMoveIn() {
  stageProgress = EventsController::threeStageProgress();
  setChests(stageProgress);
  const std::vector<std::string> rewards = EventsController::threeStageRewardItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    FreeGiftCrateButton* slot = items[i].get();
    if (slot == nullptr) continue;
    // Every slot is reset first, so one without a reward keeps its reset state: with one reward,
    // slot 0 is filled and slot 1 is not.
    slot->resetButton(static_cast<int>(i));
    if (i < rewards.size()) slot->setItem(rewards[i], true);
  }
  if (ThreeStageProgressBar* bar = progressBar.get()) bar->forceDisplayToIndex(stageProgress, false);
  if (CloseButton* close = CloseButton::instance()) {
    // A Ref is tested in place of a captured this, so a press after the panel has gone does
    // nothing.
    close->closeButtonHandler = [self = Ref<ThreeStageEventLostProgress>(this)] {
      if (ThreeStageEventLostProgress* panel = self.get()) panel->continueButtonWasPressed();
    };
  }
}

void ThreeStageEventLostProgress::panelDidMoveIn() {
  if (EventsController* events = EventsController::ifPresent()) events->resetThreeStageEventLevelProgress();
  // What was lost stays in view for the pause and the drain before it goes.
  AnimationHelper::playAfterDelay(this, startDelay, [self = Ref<ThreeStageEventLostProgress>(this)] {
    if (ThreeStageEventLostProgress* panel = self.get()) panel->drain();
  });
}

void ThreeStageEventLostProgress::drain() {
  const auto emptied = [self = Ref<ThreeStageEventLostProgress>(this)] {
    if (ThreeStageEventLostProgress* panel = self.get()) {
      panel->setChests(0);
      panel->emptySlots();
    }
  };
  if (ThreeStageProgressBar* bar = progressBar.get()) {
    bar->removeCurrentProgressFill(progressRemovalDuration, emptied);
  } else {
    // Without a bar the chests and slots are emptied at once instead of when the drain ends.
    emptied();
  }
}

void ThreeStageEventLostProgress::emptySlots() {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (FreeGiftCrateButton* slot = items[i].get()) slot->resetButton(static_cast<int>(i));
  }
}

void ThreeStageEventLostProgress::panelWillMoveOut() {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonHandler = nullptr;
}

void ThreeStageEventLostProgress::continueButtonWasPressed() {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonHandler = nullptr;
  MenuController::popUI();
  if (EventsController* events = EventsController::ifPresent()) events->showThreeStageEvent();
}

}  // namespace carom
