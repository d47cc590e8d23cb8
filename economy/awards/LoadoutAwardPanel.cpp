#include "economy/awards/LoadoutAwardPanel.h"

#include <string>
#include <utility>

#include "economy/rewards/PanelContext.h"
#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/canvas/Text.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/MenuController.h"

namespace carom {

void LoadoutAwardPanel::awardLoadoutBox(int amount, Action completion) {
  if (PlaytimeOverseer* director = PlaytimeOverseer::instance()) {
    director->wallet().awardLoadoutBox(amount, false);
  } else {
    KDebug::LogError("[LoadoutAwardPanel] No director to give " + std::to_string(amount) + " loadout boxes to");
  }
  MenuController::showUI(kPanelName, PanelContext{{"amount", amount}, {"action", std::move(completion)}});
}

void LoadoutAwardPanel::setPanelContext(const std::any& context) {
  completion = nullptr;
  const auto* values = std::any_cast<PanelContext>(&context);
  if (values == nullptr) return;
  if (const int* amount = contextEntry<int>(*values, "amount"); amount && coinAmount) coinAmount->text = std::to_string(*amount);
  if (const Action* action = contextEntry<Action>(*values, "action")) completion = *action;
}

void LoadoutAwardPanel::panelWillMoveIn() {
  if (SimpleAnimator* animation = moveInAnimation.get()) animation->moveToFront();
  debounce = false;
}

void LoadoutAwardPanel::panelDidMoveIn() {
  if (SimpleAnimator* animation = moveInAnimation.get()) animation->playForward();
}

void LoadoutAwardPanel::panelDidTap() {
  if (debounce) return;
  debounce = true;
  MenuController::popUI();
}

void LoadoutAwardPanel::panelDidMoveOut() {
  Action done = std::move(completion);
  completion = nullptr;
  if (SimpleAnimator* animation = moveInAnimation.get()) animation->goReverse(nullptr);
  // The panel is put away right after moving out, which stops its animation before the end; the
  // shared host runs the completion instead, so the giver always hears.
  if (done && !AnimationHelper::playOnNextFrame(AnimationHelper::instance(), done)) done();
}

}  // namespace carom
