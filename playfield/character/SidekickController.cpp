/*
 * Switches the sidekick between its mood tweens: switchMode stops the one that is running, picks
 * the next through animatorForMode and plays it, or leaves nothing playing when that mood has no
 * animator set.
 */
#include "playfield/character/SidekickController.h"

#include <string>

#include "engine/logging/KDebug.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {

SimpleAnimator* SidekickController::animatorForMode(SidekickMode mode) const {
  switch (mode) {
    case SidekickMode::happy: return happyAnimator.get();
    case SidekickMode::excited: return excitedAnimator.get();
    case SidekickMode::scared: return scaredAnimator.get();
    case SidekickMode::idle: break;
  }
  return idleAnimator.get();
}

void SidekickController::switchMode(SidekickMode mode) {
  // Asking for the mood already showing also passes through here, so its tween is stopped and then
  // played again.
  if (SimpleAnimator* running = currentModeAnimator.get()) running->stop();
  SimpleAnimator* next = animatorForMode(mode);
  currentModeAnimator = Ref<SimpleAnimator>(next);
  if (next != nullptr) next->playForward();
  KDebug::LogGreen("switchMode " + std::string(sidekickModeName(mode)), gameObject());
}

}  // namespace carom
