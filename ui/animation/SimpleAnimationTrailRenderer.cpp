/*
 * Applies the two curves to the trail independently, so a curve that animates rejects leaves its
 * own value, alpha or width, as it was.
 */
#include "ui/animation/SimpleAnimationTrailRenderer.h"

#include "platform/render/Material.h"

namespace carom {

void SimpleAnimationTrailRenderer::moveToTime(float time) {
  TrailRenderer* trail = trailRenderer.get();
  if (trail == nullptr) return;
  if (animates(alphaCurve, alphaCurveKeysLength)) trail->material().setFloat(alphaVariable, alphaCurve.evaluate(time));
  if (animates(widthCurve, widthCurveKeysLength)) trail->widthMultiplier = widthCurve.evaluate(time);
}

}  // namespace carom
