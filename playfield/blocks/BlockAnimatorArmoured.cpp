/*
 * Turns the armoured sprite on reset and picks the animation for a hit by whether damage got
 * through.
 */
#include "playfield/blocks/BlockAnimatorArmoured.h"

#include "platform/core/Transform.h"

namespace carom {

void BlockAnimatorArmoured::reset(float angle) {
  BlockAnimator::reset(angle);
  if (blockSVGTransform) blockSVGTransform->setLocalRotation(angleBand(angle));
}

void BlockAnimatorArmoured::blockWasHit(bool damageTaken, bool electrified, bool superBall) {
  if (!verifyBlockAnimatorReady()) return;
  // Electricity shows only with damage; an electrified ball stopped by the armour plays the
  // armoured hit.
  if (damageTaken && electrified) {
    electrifyBlock();
  } else if (damageTaken) {
    animateBlockHit(superBall);
  } else {
    alternate("Block_Armoured_Hit", TransitionDuration, false);
  }
}

}  // namespace carom
