/*
 * Passes the curve's value to the material unclamped, so the curve itself sets the range of the
 * property.
 */
#include "ui/animation/SimpleAnimationMaterialFloatLerp.h"

#include "platform/render/Material.h"

namespace carom {

void SimpleAnimationMaterialFloatLerp::moveToTime(float time) {
  Renderer* renderer = theRenderer.get();
  if (renderer != nullptr && animates(lerpCurve, lerpCurveKeysLength)) {
    renderer->material().setFloat(matVariable, lerpCurve.evaluate(time));
  }
}

}  // namespace carom
