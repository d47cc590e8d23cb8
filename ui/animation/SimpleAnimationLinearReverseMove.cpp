/*
 * Chooses the curve a move reads; a null result tells the caller not to move the target.
 */
#include "ui/animation/SimpleAnimationLinearReverseMove.h"

namespace carom {

const AnimationCurve* SimpleAnimationLinearReverseMove::currentCurve() const {
  if (currentDirectionForward ? !playsForward : !playsReverse) return nullptr;
  return inLinearReverse() ? &linearMovementCurve : &movementCurve;
}

}  // namespace carom
