/*
 * Looks the text up anew on each move, so a null target is skipped.
 */
#include "ui/animation/SimpleAnimationTextAlpha.h"

namespace carom {

void SimpleAnimationTextAlpha::moveToTime(float time) {
  Text* target = targetText.get();
  if (target != nullptr && animates(alpha, alphaKeysLength)) target->color.a = alpha.evaluate(time);
}

}  // namespace carom
