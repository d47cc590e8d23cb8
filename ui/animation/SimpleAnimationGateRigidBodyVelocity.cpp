/*
 * Multiplies the body's current velocity by the curve's value: a steady 0.9 leaves 0.81 of it
 * after two calls, so the slowdown depends on the call rate.
 */
#include "ui/animation/SimpleAnimationGateRigidBodyVelocity.h"

#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"

namespace carom {

void SimpleAnimationGateRigidBodyVelocity::moveToTime(float time) {
  Rigidbody2D* body = targetRigidbody.get();
  if (body == nullptr) {
    KDebug::LogError("[SimpleAnimationGateRigidBodyVelocity] unassigned rigidbody on animation for object: " + name(),
                     gameObject());
    return;
  }
  if (animates(lerpCurve, lerpCurveKeysLength)) body->setVelocity(body->velocity() * lerpCurve.evaluate(time));
}

}  // namespace carom
