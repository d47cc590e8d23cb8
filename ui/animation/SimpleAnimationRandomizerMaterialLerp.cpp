/*
 * Evaluates the gradient into col even when there is no material to set it on.
 */
#include "ui/animation/SimpleAnimationRandomizerMaterialLerp.h"

namespace carom {

void SimpleAnimationRandomizerMaterialLerp::moveToTime(float time) {
  col = gradient.evaluate(time);
  if (randomizerMaterial) randomizerMaterial->setColor(kOverlayColour, col);
}

}  // namespace carom
