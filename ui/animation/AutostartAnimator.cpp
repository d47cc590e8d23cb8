/*
 * Finds the Animator on the same object when enabled, keeps it, and tells it to play the named
 * state.
 */
#include "ui/animation/AutostartAnimator.h"

#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"

namespace carom {

void AutostartAnimator::onEnable() {
  if (!theAnimator) theAnimator = Ref<Animator>(getComponent<Animator>());
  tryStart();
}

void AutostartAnimator::tryStart() {
  Animator* animator = theAnimator.get();
  // An empty state name also ends here, with the same log line as a missing animator.
  if (!animator || animationStateToPlay.empty()) {
    KDebug::LogError(
        "[AutostartAnimator] Could auto-play the animator on " + gameObject()->name() + " as it was not found!",
        gameObject());
    return;
  }
  animator->play(animationStateToPlay);
}

}  // namespace carom
