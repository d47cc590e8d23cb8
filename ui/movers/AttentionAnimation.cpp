/*
 * Plays a height curve on the object's local position, holding x and z at 0 and restarting its
 * time whenever the component is enabled.
 */
#include "ui/movers/AttentionAnimation.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace carom {

void AttentionAnimation::onEnable() {
  theTime = 0.0f;
  position = {};
}

void AttentionAnimation::update() {
  if (!animationShouldPlay) return;
  position = {0.0f, yOffset.evaluate(theTime), 0.0f};
  transform()->setLocalPosition(position);
  theTime += Time::deltaTime() * speed;
}

}  // namespace carom
