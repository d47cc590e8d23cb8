/*
 * Writes the curve's value to the group; the key count is taken once, so keys added later are not
 * counted.
 */
#include "ui/animation/SimpleAnimationCanvasGroupAlpha.h"

namespace carom {

void SimpleAnimationCanvasGroupAlpha::moveToTime(float time) {
  if (alphaKeysLength == -1) alphaKeysLength = static_cast<int>(alpha.length());
  CanvasGroup* group = canvasGroup.get();
  if (group != nullptr && alphaKeysLength >= 2) group->alpha = alpha.evaluate(time);
}

}  // namespace carom
