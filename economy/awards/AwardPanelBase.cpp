/*
 * Carries an award panel from opening to completion. The context fills the completion, amount and
 * banner, the move-in animation keeps taps out until it ends, and a tap plays that animation
 * backward and pops the panel, after which moving out hands the completion on. canClose is the
 * gate between these steps, and amount picks the sound that soundEventTrigger plays.
 */
#include "economy/awards/AwardPanelBase.h"

#include <utility>

#include "economy/awards/AwardContext.h"
#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/StringExtensions.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/audio/SoundController.h"
#include "ui/localization/LocalizationController.h"
#include "ui/panels/MenuController.h"

namespace carom {

void AwardPanelBase::setPanelContext(const std::any& context) {
  // Cleared before the context is read, so a context of another type leaves nothing over from the
  // last showing.
  completion = nullptr;
  amount = 0;
  const AwardContext* award = contextAs<AwardContext>(context);
  if (award == nullptr) return;
  completion = award->action;
  Text* banner = bannerLabel.get();
  if (banner == nullptr) return;
  amount = award->amount;
  const std::string& key = award->bannerLocKey;
  if (!key.empty()) {
    // A key without a translation is shown as the key itself. With the text "Won <1>!" and an
    // amount of 5, the banner reads "Won 5!".
    std::string text = LocalizationController::stringForKey(key).value_or(key);
    StringExtensions::ReplaceAll(text, "<1>", std::to_string(amount));
    banner->text = std::move(text);
  } else {
    banner->text = std::to_string(amount);
  }
}

void AwardPanelBase::panelWillMoveIn() {
  if (SimpleAnimator* animation = moveInAnimation.get()) animation->moveToFront();
  canClose = false;
  Button* button = gameObject()->getComponent<Button>();
  if (button == nullptr) {
    KDebug::LogError("[AwardPanelBase] No button to select on " + gameObject()->name(), gameObject());
    return;
  }
  if (InputSystem* input = InputSystem::current()) input->setSelectedGameObject(gameObject());
}

void AwardPanelBase::panelDidMoveIn() {
  SimpleAnimator* animation = moveInAnimation.get();
  if (animation == nullptr) {
    canClose = true;
    return;
  }
  animation->goForward([self = Ref<AwardPanelBase>(this)] {
    if (AwardPanelBase* panel = self.get()) panel->canClose = true;
  });
}

void AwardPanelBase::panelDidTap() {
  if (!canClose) return;
  // Closing the gate here makes a second tap during the reverse play do nothing, so the panel is
  // popped once.
  canClose = false;
  moveOut();
}

void AwardPanelBase::moveOut() {
  SimpleAnimator* animation = moveInAnimation.get();
  if (animation == nullptr) {
    MenuController::popUI();
    return;
  }
  animation->goReverse([] { MenuController::popUI(); });
}

void AwardPanelBase::panelDidMoveOut() {
  if (completion) {
    // Taken out of the field before it runs, so it cannot run twice; if the next frame cannot be
    // booked, it runs at once.
    Action done = std::move(completion);
    completion = nullptr;
    if (!AnimationHelper::playOnNextFrame(AnimationHelper::instance(), done)) done();
  }
  SoundController::stopLoopingEvent(kLoopSound);
}

// An amount of 9 gives x1, 10 to 19 give x10, and 20 or more gives x20.
const char* AwardPanelBase::appearSound(int amount) {
  if (amount >= 20) return "UI_Award_Panel_Appear_x20";
  if (amount < 10) return "UI_Award_Panel_Appear_x1";
  return "UI_Award_Panel_Appear_x10";
}

void AwardPanelBase::soundEventTrigger(bool forward) {
  if (!forward) {
    SoundController::stopLoopingEvent(kLoopSound);
    return;
  }
  SoundController::playSoundEvent(appearSound(amount));
  SoundController::playLoopingEvent(kLoopSound, kLoopSound);
}

}  // namespace carom
