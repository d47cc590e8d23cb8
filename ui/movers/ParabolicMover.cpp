/*
 * Flies an image along an arc after a random delay. fly draws the height and the sideways distance
 * once, then a tween of fixed length turns its progress into place and alpha. Both callbacks hold
 * a Ref and do nothing once the component is gone.
 */
#include "ui/movers/ParabolicMover.h"

#include "engine/random/CosmeticRandom.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/canvas/Image.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace carom {

void ParabolicMover::awake() {
  if (!image) image = getComponent<Image>();
}

void ParabolicMover::setAlpha(float alpha) {
  if (Image* shown = image.get()) shown->color = shown->color.withAlpha(alpha);
}

void ParabolicMover::startMovement() {
  const Ref<ParabolicMover> self(this);
  AnimationHelper::playAfterDelay(this, CosmeticRandom::range(0.0f, delayMax), [self]() {
    if (ParabolicMover* mover = self.get()) mover->fly();
  });
}

void ParabolicMover::fly() {
  const float z = transform()->localPosition().z;
  const float roof = CosmeticRandom::range(yMin, yMax);
  const float distance = CosmeticRandom::range(-xExtent, xExtent);
  setAlpha(1.0f);
  const Ref<ParabolicMover> self(this);
  AnimationHelper::lerpMe(this, kFlightSeconds, AnimationCurve::linear(), [self, z, roof, distance](float v) {
    ParabolicMover* mover = self.get();
    if (mover == nullptr) return;
    // With distance 100 and roof 200, a v of 0.5 gives x 50 and y 200 times the curve's value
    // there; z stays as at take-off.
    mover->transform()->setLocalPosition({distance * v, mover->yMovement.evaluate(v) * roof, z});
    mover->setAlpha(mover->alphaMovement.evaluate(v));
  });
}

void ParabolicMover::reset() {
  stopAllRoutines();
  setAlpha(0.0f);
}

}  // namespace carom
