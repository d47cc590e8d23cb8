#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

class GameObject;

// A visible shot from a point of the board to a block that acts when it lands: the polymorph's
// and the missile block's shots, taken by template name from the object factory. It flies along a
// straight track of flightDuration seconds at its forward speed, runs its hit action once on
// arrival and waitToReturn seconds later hides and goes back to its pool; it is active until then.
class Projectile : public Component {
 public:
  static constexpr float RotationOffset = 90.0f;
  // Directions from the origin closer than this count as one: the flight then lands on the next frame.
  static constexpr float kSmallestDirectionGap = 1e-4f;

  float bulletSpeed = 5.0f;
  float waitToReturn = 0.35f;
  // The flight track's own length at forward speed 1 (scene data).
  float flightDuration = 1.0f;
  Ref<GameObject> rendererObject;
  std::string particleKey;

  virtual void fireProjectile(Vector3 start, Vector3 end, std::function<void()> hitAction, float speedFactor);
  // bulletSpeed / D x speedFactor, where D is the distance between the two points' directions from
  // the origin; infinite when D is (nearly) 0.
  static float forwardSpeedFor(Vector3 start, Vector3 end, float bulletSpeed, float speedFactor);
  // Degrees about the forward axis that turn the shot's up toward the end point.
  static float headingFor(Vector3 start, Vector3 end);
  float forwardSpeed() const { return forwardSpeed_; }
  bool isFlying() const { return flying_; }
  // The hit effect, for the flight's animation events.
  void animtationTriggerHitEffect();

 protected:
  void onEnable() override;
  void update() override;
  // Starts the flight at that forward speed; a shown renderer and a cleared trail are the projectile's.
  void launch(Vector3 start, Vector3 end, std::function<void()> hitAction, float speed, bool showRenderer);

 private:
  void completeAction();
  void returnToPool();

  Vector3 start_;
  Vector3 end_;
  std::function<void()> hitAction_;
  float forwardSpeed_ = 0.0f;
  float progress_ = 0.0f;
  long firedFrame_ = 0;
  bool flying_ = false;
  int shot_ = 0;
};

// A projectile whose forward speed is its bullet speed times the factor, however far it flies; its
// renderer stays as the template has it.
class Missile : public Projectile {
 public:
  void fireProjectile(Vector3 start, Vector3 end, std::function<void()> hitAction, float speedFactor) override;
};

}  // namespace carom
