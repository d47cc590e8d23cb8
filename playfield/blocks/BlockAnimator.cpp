/*
 * Plays a block's animations by cross-fading to named states on an Animator found among its
 * children. Most entry points first call verifyBlockAnimatorReady(), which finds and keeps that
 * animator, and several then ask checkForNonInterruptableAnim(), so that a polymorph, pinata spawn
 * or electrified state is not cut short. Hits, sinkhole and randomizer animations flip one shared
 * flag, which picks between the paired hit states. Blinking runs apart from this, with its own
 * animator and a countdown in update().
 */
#include "playfield/blocks/BlockAnimator.h"

#include <cmath>

#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/AsciiCase.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "playfield/blocks/BlockWorld.h"
#include "engine/random/CosmeticRandom.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {
namespace {

constexpr const char* kMissingAnimator = "BlockFace: BLOCK IS MISSING AN ANIMATOR";

}  // namespace

// Snaps an angle to a quarter turn with a tolerance of one degree, inclusive: 90.6 gives 90 and
// 181 gives 180. Whatever matches none of the three bands gives 270.
float BlockAnimator::angleBand(float angle) {
  for (float band : {0.0f, 90.0f, 180.0f}) {
    if (std::fabs(angle - band) <= 1.0f) return band;
  }
  return 270.0f;
}

bool BlockAnimator::verifyBlockAnimatorReady() {
  if (!blockAnimator) blockAnimator = Ref<Animator>(gameObject()->getComponentInChildren<Animator>(true));
  if (!blockAnimator) {
    KDebug::LogError(kMissingAnimator, gameObject());
    return false;
  }
  // An animator that exists but is not initialized yet also gives false, without an error; the
  // caller then skips its animation.
  return blockAnimator->isInitialized();
}

bool BlockAnimator::checkForNonInterruptableAnim() {
  if (!blockAnimator) {
    KDebug::LogError(kMissingAnimator, gameObject());
    return false;
  }
  // Only layer 0 is examined, so a state on another layer does not hold anything back.
  const std::string playing = blockAnimator->getCurrentAnimatorStateInfo(0).name;
  return playing == "Block_Polymorph" || playing == "Block_Spawn_Pinata" || playing == "Block_Electrified_1";
}

void BlockAnimator::update() {
  // The countdown stands still during a blink, so the interval runs from the end of one blink to
  // the start of the next.
  if (isBlinking || !blinkAnimator) return;
  blinkInterval -= Time::deltaTime();
  if (blinkInterval < 0.0f) blink();
}

void BlockAnimator::blink() {
  isBlinking = true;
  // The blink may finish after this component is gone, so the completion goes through a Ref and
  // checks it.
  Ref<BlockAnimator> self(this);
  blinkAnimator->goForward([self] {
    BlockAnimator* animator = self.get();
    if (animator == nullptr) return;
    animator->isBlinking = false;
    animator->blinkInterval = CosmeticRandom::range(animator->blinkIntervalMin, animator->blinkIntervalMax);
  });
}

void BlockAnimator::reset(float) {
  stopAllRoutines();
  // Cleared by hand because update() does nothing while it is true: a blink whose completion never
  // came would otherwise stop all later ones.
  isBlinking = false;
  if (blinkAnimator) blinkAnimator->stopAndMoveToFront();
  if (verifyBlockAnimatorReady()) animatorStateReset();
}

void BlockAnimator::animatorStateReset() {
  if (!blockAnimator) {
    KDebug::Log("[BlockAnimator] Animation controller is missing!! Block: " + gameObject()->name());
    return;
  }
  if (!blockAnimator->isActiveAndEnabled()) blockAnimator->setEnabled(true);
  blockAnimator->crossFadeInFixedTime("Block_Reset", 0.0f);
  // Not every controller need have the jiggle layer, so the layer count is checked before its
  // weight is set.
  if (blockAnimator->layerCount() > kJiggleLayer) blockAnimator->setLayerWeight(kJiggleLayer, 0.0f);
  const AnimatorController* controller = blockAnimator->controller();
  // The row flags are touched only on controllers with "block" in their name, in upper or lower
  // case.
  if (controller != nullptr && AsciiCase::toLower(controller->name).find("block") != std::string::npos) {
    blockAnimator->setBool("lastRow", false);
    blockAnimator->setBool("secondLastRow", false);
  }
  // A step of zero seconds applies the reset state and flags without moving the animation forward.
  blockAnimator->step(0.0f);
}

void BlockAnimator::blockWasHit(bool damageTaken, bool electrified, bool superBall) {
  if (!verifyBlockAnimatorReady()) return;
  // Both flags are needed: an electrified ball that did no damage plays the ordinary hit. If
  // electrifyBlock() declines, no ordinary hit replaces it.
  if (damageTaken && electrified) {
    electrifyBlock();
    return;
  }
  animateBlockHit(superBall);
}

void BlockAnimator::electrifyBlock() {
  if (!verifyBlockAnimatorReady() || checkForNonInterruptableAnim()) return;
  blockAnimator->crossFadeInFixedTime("Block_Electrified_1", TransitionDuration);
  BlockWorld::current().playParticleEvent("BLOCK_electrified_square", *blockAnimator->transform());
}

void BlockAnimator::animateBlockHit(bool superBall) {
  if (superBall) {
    alternate("Block_SuperWumbleHit", TransitionDuration);
  } else {
    alternate("Block_Hit", TransitionDurationQuick);
  }
}

void BlockAnimator::animatePolymorph() {
  if (!verifyBlockAnimatorReady() || checkForNonInterruptableAnim()) return;
  blockAnimator->crossFadeInFixedTime("Block_Polymorph", TransitionDuration);
}

void BlockAnimator::animateSelectedIdle(bool secondLastRow, bool lastRow) {
  if (!verifyBlockAnimatorReady()) return;
  blockAnimator->setBool("secondLastRow", secondLastRow);
  blockAnimator->setBool("lastRow", lastRow);
  blockAnimator->crossFadeInFixedTime("Block_Reset", TransitionDuration);
}

// Finds, enables and plays the animator without the ready check, so one that is not initialized
// yet is still started. The row flags that follow are set only if animateSelectedIdle() finds it
// ready.
void BlockAnimator::restartIdle(bool secondLastRow, bool lastRow) {
  if (!blockAnimator) blockAnimator = Ref<Animator>(gameObject()->getComponentInChildren<Animator>(true));
  if (blockAnimator) {
    blockAnimator->setEnabled(true);
    blockAnimator->play("Block_Reset");
  }
  animateSelectedIdle(secondLastRow, lastRow);
}

void BlockAnimator::animateSinkHole(std::string_view state) {
  if (!verifyBlockAnimatorReady() || checkForNonInterruptableAnim()) return;
  blockAnimator->crossFadeInFixedTime(state, TransitionDuration);
  // The state name is used as given, but the flip still changes which variant the next hit plays.
  crossfadeAnim = !crossfadeAnim;
}

void BlockAnimator::animateRandomizerSpin() {
  if (!verifyBlockAnimatorReady() || checkForNonInterruptableAnim()) return;
  blockAnimator->crossFadeInFixedTime("Randomizer_Spin_1", TransitionDuration);
  crossfadeAnim = !crossfadeAnim;
}

void BlockAnimator::animateLowHealthJiggle(float weight) {
  if (!verifyBlockAnimatorReady()) return;
  if (blockAnimator->layerCount() > kJiggleLayer) blockAnimator->setLayerWeight(kJiggleLayer, weight);
}

void BlockAnimator::jiggleForTime(float seconds, std::function<void()> completion) {
  animateLowHealthJiggle(1.0f);
  Ref<BlockAnimator> self(this);
  AnimationHelper::playAfterDelay(this, seconds, [self, completion = std::move(completion)] {
    // The completion runs even if this component is gone by then; only the weight change depends
    // on it.
    if (BlockAnimator* animator = self.get()) animator->animateLowHealthJiggle(0.0f);
    if (completion) completion();
  });
}

void BlockAnimator::crossfade(std::string_view state, float seconds) {
  if (verifyBlockAnimatorReady()) blockAnimator->crossFadeInFixedTime(state, seconds);
}

void BlockAnimator::alternate(std::string_view state, float seconds, bool checked) {
  if (!verifyBlockAnimatorReady() || (checked && checkForNonInterruptableAnim())) return;
  // With the flag true, "Block_Hit" becomes "Block_Hit_1" and the next hit "Block_Hit_2", so quick
  // repeats fade between two states instead of into the one playing. The flag flips only when a
  // state was really started.
  blockAnimator->crossFadeInFixedTime(std::string(state) + (crossfadeAnim ? "_1" : "_2"), seconds);
  crossfadeAnim = !crossfadeAnim;
}

}  // namespace carom
