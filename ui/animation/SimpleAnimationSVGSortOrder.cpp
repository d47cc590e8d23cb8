/*
 * Turns a curve's value into whole sorting orders.
 */
#include "ui/animation/SimpleAnimationSVGSortOrder.h"

namespace carom {

void SimpleAnimationSVGSortOrder::moveToTime(float time) {
  Renderer* renderer = targetSVGRenderer.get();
  if (renderer != nullptr && animates(activationCurve, activationCurveKeysLength)) {
    // The cast drops the fraction: 2.9 gives 2 and -1.5 gives -1.
    renderer->sortingOrder = static_cast<int>(activationCurve.evaluate(time));
  }
}

}  // namespace carom
