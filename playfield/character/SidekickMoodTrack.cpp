#include "playfield/character/SidekickMoodTrack.h"

#include "platform/core/Transform.h"

namespace carom {

void SidekickMoodTrack::moveToTime(float time) {
  Transform* body = figure.get();
  if (body == nullptr) return;
  const float t = duration > 0.0f ? time / duration : 1.0f;
  const float scaleY = squash.evaluate(t);
  body->setLocalPosition({0.0f, height.evaluate(t), 0.0f});
  // The width gives what the height takes, so a squash keeps the figure's bulk.
  body->setLocalScale({2.0f - scaleY, scaleY, 1.0f});
  body->setLocalRotation(tilt.evaluate(t));
}

}  // namespace carom
