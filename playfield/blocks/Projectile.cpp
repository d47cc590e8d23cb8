/*
 * Flies a shot along a straight line and runs an action when it lands. Firing computes a speed and
 * calls launch, which resets the flight state; update then advances progress_ from 0 to 1 and
 * hands over to completeAction. That runs the action and schedules the return to the pool, where
 * the shot_ count tells a later firing from the one that landed.
 */
#include "playfield/blocks/Projectile.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/scheduling/AnimationHelper.h"
#include "foundation/pools/ObjectFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "playfield/blocks/BlockWorld.h"

namespace carom {
namespace {

Vector3 direction(Vector3 point) {
  const float length = std::hypot(point.x, point.y);
  // The origin has no direction, so it yields the zero vector instead of a division by zero.
  return length > 0.0f ? Vector3{point.x / length, point.y / length, 0.0f} : Vector3{};
}

}  // namespace

float Projectile::forwardSpeedFor(Vector3 start, Vector3 end, float bulletSpeed, float speedFactor) {
  const Vector3 from = direction(start);
  const Vector3 to = direction(end);
  const float gap = std::hypot(to.x - from.x, to.y - from.y);
  if (gap < kSmallestDirectionGap) return std::numeric_limits<float>::infinity();
  // From (0, -4) to (3, 0) the directions are (0, -1) and (1, 0), 1.41 apart; bullet speed 5 and
  // factor 1 give about 3.54, a flight of 0.28 s when flightDuration is 1.
  return bulletSpeed / gap * speedFactor;
}

float Projectile::headingFor(Vector3 start, Vector3 end) {
  const float dx = end.x - start.x;
  const float dy = end.y - start.y;
  if (dx == 0.0f && dy == 0.0f) return 0.0f;
  // A target straight above gives 90 - 90 = 0, one to the right 0 - 90 = -90.
  return std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float> - RotationOffset;
}

void Projectile::onEnable() {
  if (GameObject* art = rendererObject.get()) art->setActive(false);
  flying_ = false;
  progress_ = 0.0f;
}

void Projectile::fireProjectile(Vector3 start, Vector3 end, std::function<void()> hitAction, float speedFactor) {
  launch(start, end, std::move(hitAction), forwardSpeedFor(start, end, bulletSpeed, speedFactor), true);
}

void Missile::fireProjectile(Vector3 start, Vector3 end, std::function<void()> hitAction, float speedFactor) {
  launch(start, end, std::move(hitAction), bulletSpeed * speedFactor, false);
}

void Projectile::launch(Vector3 start, Vector3 end, std::function<void()> hitAction, float speed, bool showRenderer) {
  start_ = start;
  end_ = end;
  hitAction_ = std::move(hitAction);
  forwardSpeed_ = speed;
  progress_ = 0.0f;
  firedFrame_ = Time::frameCount();
  flying_ = true;
  ++shot_;
  transform()->setPosition(start);
  transform()->setRotation(headingFor(start, end));
  if (GameObject* art = rendererObject.get(); art != nullptr && showRenderer) art->setActive(true);
}

void Projectile::update() {
  // The firing frame is skipped, so its delta time doesn't move the shot off its start.
  if (!flying_ || Time::frameCount() == firedFrame_) return;
  // Lands at once; an infinite speed times a zero delta time would make progress_ NaN, and a zero
  // duration can't be divided by.
  if (std::isinf(forwardSpeed_) || flightDuration <= 0.0f) {
    progress_ = 1.0f;
  } else {
    progress_ += Time::deltaTime() * forwardSpeed_ / flightDuration;
  }
  // A long frame can overshoot, say to 1.2; the clamp puts the shot exactly on its end point.
  const float t = std::min(progress_, 1.0f);
  transform()->setPosition(start_ + (end_ - start_) * t);
  if (progress_ >= 1.0f) completeAction();
}

void Projectile::completeAction() {
  flying_ = false;
  // Moved out before the call, so an action that fires this projectile again keeps its new hit
  // action and flying state.
  std::function<void()> action = std::move(hitAction_);
  hitAction_ = nullptr;
  if (action) action();
  const int shot = shot_;
  Ref<Projectile> self(this);
  AnimationHelper::playAfterDelay(this, waitToReturn, [self, shot] {
    // A shot fired again meanwhile keeps flying.
    if (Projectile* projectile = self.get(); projectile != nullptr && projectile->shot_ == shot && !projectile->flying_)
      projectile->returnToPool();
  });
}

void Projectile::returnToPool() {
  if (GameObject* art = rendererObject.get()) art->setActive(false);
  if (ObjectFactory* factory = ObjectFactory::instance()) {
    factory->returnPooledObject(gameObject());
  } else {
    gameObject()->setActive(false);
  }
}

void Projectile::animtationTriggerHitEffect() {
  if (!particleKey.empty()) BlockWorld::current().playParticleEvent(particleKey, *transform());
}

}  // namespace carom
