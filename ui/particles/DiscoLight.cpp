/*
 * Swings a beam in two steps: setLightTarget() fixes the start and end of a swing, and moveLight()
 * is then called with growing factors to blend between them.
 */
#include "ui/particles/DiscoLight.h"

#include "engine/random/CosmeticRandom.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/Transform.h"

namespace carom {

void DiscoLight::setLightTarget() {
  currentRot = transform()->localRotation();
  currentScale = transform()->localScale().y;
  // With the default bounds and fudge, a forward swing ends between -40 and -20 degrees and the
  // next one between 20 and 40.
  const float bound = forward ? rotationBounds.x : rotationBounds.y;
  targetRot = CosmeticRandom::range(bound - rotationFudge, bound + rotationFudge);
  targetScale = forward ? yScaleBounds.x : yScaleBounds.y;
  forward = !forward;
}

void DiscoLight::moveLight(float factor) {
  transform()->setLocalRotation(AnimationHelper::lerpNoClamp(currentRot, targetRot, factor));
  Vector3 scale = transform()->localScale();
  scale.y = AnimationHelper::lerpNoClamp(currentScale, targetScale, factor);
  transform()->setLocalScale(scale);
}

}  // namespace carom
