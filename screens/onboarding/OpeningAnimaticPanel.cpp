/*
 * Plays the opening story on a per-frame clock: showBeat sets the mood and caption and restarts
 * the beat's time, and update moves on once that time is used up. The last beat and an accepted
 * skip both hide the panel. The stored completion runs only in panelDidMoveOut, after the end step
 * has been sent.
 */
#include "screens/onboarding/OpeningAnimaticPanel.h"

#include <utility>

#include "engine/scheduling/AnimationHelper.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "screens/onboarding/OnboardingStep.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"

namespace carom {

void OpeningAnimaticPanel::ShowOpeningAnimaticPanel(Action complete) {
  MenuController::showUI(kPanelName, std::move(complete));
}

void OpeningAnimaticPanel::setPanelContext(const std::any& context) {
  if (const auto* action = contextAs<Action>(context)) completion = *action;
}

void OpeningAnimaticPanel::panelWillMoveIn() {
  timePanelMovedIn = static_cast<float>(Time::timeSinceLevelLoad());
  if (GameObject* prompt = continueBits.get()) prompt->setActive(false);
  canContinue = false;
  OnboardingSteps::beginAnimatic.send();
  playing_ = true;
  showBeat(0);
}

void OpeningAnimaticPanel::update() {
  if (!playing_) return;
  // The beat clock stands still while the save panel shows, so no beat passes behind it.
  animationSpeed = MenuController::panelIsShowing("SaveGamePanel") ? 0.0f : 1.0f;
  beatTime_ += Time::deltaTime() * animationSpeed;
  if (beat_ >= story.size() || beatTime_ < story[beat_].seconds) return;
  if (beat_ + 1 < story.size()) {
    showBeat(beat_ + 1);
  } else {
    completeSequenceFromAnimation();
  }
}

void OpeningAnimaticPanel::showBeat(std::size_t index) {
  beat_ = index;
  beatTime_ = 0.0f;
  if (index >= story.size()) return;
  if (OpeningAnimaticSVGSwap* swap = svgSwap.get()) swap->setState(story[index].state);
  if (Text* text = caption.get()) text->text = LocalizedTextLookup::stringForKey(story[index].captionKey);
}

void OpeningAnimaticPanel::OnPointerClick() {
  const auto now = static_cast<float>(Time::timeSinceLevelLoad());
  if (now - timePanelMovedIn < kIgnoreTapSeconds) return;
  if (canContinue) {
    stopAllRoutines();
    playing_ = false;
    MenuController::hideUI(kPanelName);
    return;
  }
  // The delayed step goes through a Ref and checks it, because the panel may be gone when it runs.
  const Ref<OpeningAnimaticPanel> self(this);
  AnimationHelper::playAfterDelay(this, kPromptDelay, [self] {
    OpeningAnimaticPanel* panel = self.get();
    if (panel == nullptr) return;
    if (GameObject* prompt = panel->continueBits.get()) prompt->setActive(true);
    panel->canContinue = true;
  });
  // Restarting the clock spaces the taps: after a first tap at 2.0 s, one at 2.5 s is ignored and
  // one at 2.9 s can close the panel.
  timePanelMovedIn = now;
}

void OpeningAnimaticPanel::completeSequenceFromAnimation() {
  playing_ = false;
  MenuController::hideUI(kPanelName);
}

void OpeningAnimaticPanel::panelWillMoveOut() {
  playing_ = false;
  OnboardingSteps::endAnimatic.send();
}

void OpeningAnimaticPanel::panelDidMoveOut() {
  // The member is emptied before the call, so the action runs once and may itself set a new
  // completion.
  if (Action done = std::exchange(completion, nullptr)) done();
}

}  // namespace carom
