/*
 * Ties one optional animation to the panel's movement: set to its front before the card arrives,
 * played once it is in, and restarted with false on leaving.
 */
#include "screens/notices/NewCharacterInfoPanel.h"

#include "ui/animation/SimpleAnimator.h"

namespace carom {

void NewCharacterInfoPanel::panelWillMoveIn() {
  if (SimpleAnimator* animation = moveInAnimation.get()) animation->moveToFront();
}

void NewCharacterInfoPanel::panelDidMoveIn() {
  if (SimpleAnimator* animation = moveInAnimation.get()) animation->playForward();
}

void NewCharacterInfoPanel::panelWillMoveOut() {
  if (SimpleAnimator* animation = moveInAnimation.get()) animation->restartAnimation(false, nullptr);
}

}  // namespace carom
