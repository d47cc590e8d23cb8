#include "ui/animation/SimpleAnimationSVGSortOrder.h"

namespace carom {

void SimpleAnimationSVGSortOrder::moveToTime(float time) {
  if (Renderer* renderer = targetSVGRenderer.get()) renderer->sortingOrder = static_cast<int>(activationCurve.evaluate(time));
}

}  // namespace carom
