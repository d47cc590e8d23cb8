/*
 * Runs a claim in steps: show stores the reward and offers the open button, opening puts the
 * reward into the crate, and continuing stops the looping sound and runs the caller's completion.
 * The caller decides when the pop-up goes, through hide.
 */
#include "meta/events/ThreeStageCollectButton.h"

#include <utility>

#include "economy/freegift/FreeGiftCrateButton.h"
#include "platform/core/GameObject.h"
#include "ui/audio/SoundController.h"
#include "ui/movers/BoingPopper.h"

namespace carom {
void ThreeStageCollectButton::show(const std::string& itemID, std::function<void()> complete) {
  itemToAward = itemID;
  completion = std::move(complete);
  if (FreeGiftCrateButton* crate = itemIcon.get()) crate->resetButton(0);
  setActive(openButton, true);
  setActive(continueButton, false);
  gameObject()->setActive(true);
  transform()->setLocalScale({1, 1, 1});
  BoingPopper::boingPop(transform(), 1.3f, 0.35f, [] { SoundController::playSoundEvent("UI_Button_Press"); });
  SoundController::playLoopingEvent("UI_Award_Panel_Loop", kLoopId);
}

void ThreeStageCollectButton::hide() { gameObject()->setActive(false); }

void ThreeStageCollectButton::buttonDidPress() {
  SoundController::playSoundEvent("EVENT_Treasure_Drop_collectable");
  setActive(openButton, false);
  setActive(continueButton, true);
  if (FreeGiftCrateButton* crate = itemIcon.get()) crate->setItem(itemToAward, true);
}

// The pop-up stays active here; the completion is expected to call hide, as the progress panel's
// does. An empty completion is skipped.
void ThreeStageCollectButton::continueDidPress() {
  setActive(continueButton, false);
  SoundController::stopLoopingEvent(kLoopId);
  if (completion) completion();
}

}  // namespace carom
