/*
 * Remembers where the target stood on the first move that finds one, then sets start plus curve
 * value on each move.
 */
#include "ui/animation/SimpleAnimationAdjustPosition.h"

#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"

namespace carom {

void SimpleAnimationAdjustPosition::onEnable() {
  if (targetTransform || getMyTransform) return;
  KDebug::LogError("[SimpleAnimationAdjustPosition] Both targetTransform and getMyTransform are not set on object named '" +
                       name() + "'. One of these needs to be set.",
                   gameObject());
  setEnabled(false);
}

void SimpleAnimationAdjustPosition::moveToTime(float time) {
  // Stays -1 until animates counts the keys below, so the start is taken once. Taken on each move,
  // the offsets would add up: from 10 with a curve value of 5, x would go 15, 20, 25.
  if (xOffsetKeysLength == -1) {
    resolveOwnTarget(targetTransform);
    if (Transform* target = targetTransform.get()) {
      initialXPos = target->localPosition().x;
      initialYPos = target->localPosition().y;
    }
  }
  Transform* target = targetTransform.get();
  if (target == nullptr) return;
  Vector3 position = target->localPosition();
  if (animates(xOffset, xOffsetKeysLength)) position.x = initialXPos + xOffset.evaluate(time);
  if (animates(yOffset, yOffsetKeysLength)) position.y = initialYPos + yOffset.evaluate(time);
  target->setLocalPosition(position);
}

}  // namespace carom
