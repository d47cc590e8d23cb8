#include "playfield/balls/BombThrower.h"

#include "engine/logging/KDebug.h"
#include "engine/random/KuldraRandom.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/Transform.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/balls/BallSounds.h"
#include "playfield/balls/Physics2DBall.h"

namespace carom {

void BombThrower::explodeBombBall(Physics2DBall* theBall, Transform* hitTransform) {
  if (theBall == nullptr) return;
  if (BallLauncher* launcher = theBall->launcher()) launcher->bombBallDidExplode(theBall);
  BallSounds::play("EVENT_Bomb_Explode");
  Vector3 grounded = theBall->transform()->position();
  grounded.z = 0.0f;
  theBall->transform()->setPosition(grounded);
  const Vector3 at = hitTransform ? hitTransform->position() : Vector3{};
  KDebug::Log("[BombThrower] bomb exploded at (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
              "); block damage from the blast is not wired yet");
  show(false);
  if (!hasPlayedVoiceOver_ || KuldraRandom::value() > 0.5f) {
    hasPlayedVoiceOver_ = true;
    AnimationHelper::playAfterDelay(this, 2.0f, [] { BallSounds::play("VO_Bomb"); });
  }
}

void BombThrower::show(bool shown) {
  if (!shown) BallSounds::stopLooping("EVENT_Aiming_Bomb");
}

}  // namespace carom
