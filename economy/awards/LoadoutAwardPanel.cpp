/*
 * Gives loadout boxes and announces them in a panel that a single tap closes. awardLoadoutBox
 * fills the wallet and opens the panel with the completion in its context; setPanelContext keeps
 * that completion until panelDidMoveOut passes it on. debounce is cleared as the panel moves in
 * and set by the first tap.
 */
#include "economy/awards/LoadoutAwardPanel.h"

#include <string>
#include <utility>

#include "economy/awards/AwardContext.h"
#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/canvas/Text.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/MenuController.h"

namespace carom {

void LoadoutAwardPanel::awardLoadoutBox(int amount, Action completion) {
  // The wallet is filled before the panel opens, so the gift does not depend on the panel being
  // closed or on its completion.
  if (PlaytimeOverseer* director = PlaytimeOverseer::instance()) {
    director->wallet().awardLoadoutBox(amount, false);
  } else {
    KDebug::LogError("[LoadoutAwardPanel] No director to give " + std::to_string(amount) + " loadout boxes to");
  }
  MenuController::showUI(kPanelName, AwardContext{.action = std::move(completion), .amount = amount});
}

void LoadoutAwardPanel::setPanelContext(const std::any& context) {
  completion = nullptr;
  const AwardContext* award = contextAs<AwardContext>(context);
  if (award == nullptr) return;
  if (coinAmount) coinAmount->text = std::to_string(award->amount);
  completion = award->action;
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
  // Stays set until the next move-in, so further taps cannot pop another panel from the stack.
  debounce = true;
  MenuController::popUI();
}

void LoadoutAwardPanel::panelDidMoveOut() {
  // Moved to a local and the field cleared, so the completion runs at most once per showing.
  Action done = std::move(completion);
  completion = nullptr;
  if (SimpleAnimator* animation = moveInAnimation.get()) animation->goReverse(nullptr);
  // The panel is put away right after moving out, which stops its animation before the end; the
  // shared host runs the completion instead, so the giver always hears.
  if (done && !AnimationHelper::playOnNextFrame(AnimationHelper::instance(), done)) done();
}

}  // namespace carom
