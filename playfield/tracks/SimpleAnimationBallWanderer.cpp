/*
 * Gives a waiting ball a random sideways speed and moves it a little on each update; both methods
 * ignore their argument.
 */
#include "playfield/tracks/SimpleAnimationBallWanderer.h"

#include "engine/random/CosmeticRandom.h"
#include "platform/core/Time.h"
#include "playfield/director/PlaytimeOverseer.h"

namespace carom {

void SimpleAnimationBallWanderer::setDirection(bool /*forward*/) {
  // One draw picks the way, a second the speed, anywhere from 0 to xMoveSpeedMax.
  direction = CosmeticRandom::range(0.0f, 1.0f) > 0.5f ? 1 : -1;
  xMoveSpeed = CosmeticRandom::range(0.0f, xMoveSpeedMax);
}

void SimpleAnimationBallWanderer::moveToTime(float /*time*/) {
  Transform* target = targetTransform.get();
  if (target == nullptr) return;
  const int heading = direction;
  const float worldX = target->position().x;
  if (worldX > maxXExtent || worldX < -maxXExtent) direction = -direction;
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  if (director != nullptr && director->IsGameplayPaused()) return;
  Vector3 position = target->localPosition();
  // Scaled by frame time: at speed 0.3 a frame of 0.02 seconds shifts x by 0.006.
  position.x += xMoveSpeed * static_cast<float>(heading) * Time::deltaTime();
  target->setLocalPosition(position);
}

}  // namespace carom
