#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/CurveSegments.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/render/Sprite.h"
#include "playfield/balls/BallType.h"
#include "playfield/balls/FollowBallHops.h"

namespace carom {

class GameObject;
class Physics2DBall;
class SpriteRenderer;
class Transform;

// One of the balls waiting in a line beside the character between throws: it hops in place,
// crouches before a throw, flies off as a firework after a won level and tumbles away when the
// character dies. The character owns and pools the line and calls these.
class FollowBall : public Component {
 public:
  static constexpr float kGetToSeconds = 0.2f;
  static constexpr float kWanderSpeed = 0.65f;
  static constexpr float kFireworkSeconds = 0.8f;
  static constexpr float kDeathSeconds = 1.0f;

  // The graphics: standard idle and crouch, the super ball's idle and crouch, under the scalar.
  Ref<GameObject> idleGeo;
  Ref<SpriteRenderer> idleRenderer;
  Ref<GameObject> prepGeo;
  Ref<SpriteRenderer> prepRenderer;
  Ref<GameObject> superIdleGeo;
  Ref<GameObject> superPrepGeo;
  Ref<Transform> scalar;
  Ref<GameObject> speedTrail;
  Ref<Transform> fireworkEndPoint;
  // The selected ball pattern's graphics and its id.
  Sprite patternSprite;
  Sprite patternPreparedSprite;
  std::string patternId = "standard";
  FollowBallHop normalHop;
  FollowBallHop prepThrowHop;
  AnimationCurve superBounceYCurve;
  BallType ballType = BallType::standard;
  float dist = 6.5f;
  float rightDist = 6.5f;
  float leftDist = -6.5f;

  void resetToBall(const Physics2DBall& ballToMimic, float localYPos);
  void wander(bool doWander);
  void savePosition();
  void returnToSavedPosition();
  // An eased move into place: the tracked point, the easing and when it began. The line starts all
  // its waiting balls' moves of a launch with one, so the clock and the easing are read once per
  // launch and each frame's eased point once for the balls moving together.
  class Move {
   public:
    explicit Move(Transform& trackingPosition);

   private:
    friend class FollowBall;
    float easedAt(double t);

    Ref<Transform> target_;
    // Copied, as a tween copies its curve.
    CurveSegments curve_;
    double start_ = 0.0;
    long startFrame_ = 0;
    double readT_ = std::numeric_limits<double>::quiet_NaN();
    float eased_ = 0.0f;
  };

  void getTo(Transform& trackingPosition, Vector3 offset);
  void getTo(const std::shared_ptr<Move>& move, Vector3 offset);
  void prepForThrow(bool prepThrow);
  void resetHopAnimation();
  void removeFollowBallsOnDeath();
  void fireWorks(float time, float maxXExtent);
  void prepareForPool();

  bool wandering() const { return wandering_; }
  float wanderSpeed() const { return wanderSpeed_; }
  bool isPreppedForThrow() const { return isPreppedForThrow_; }
  bool isHopping() const { return hopping_; }
  float hopSpeed() const { return hopSpeed_; }
  float hopDuration() const { return hopDuration_; }

 protected:
  void update() override;
  void onDisable() override;

 private:
  void showIdle();
  void showPrep();
  void showLook(bool prepared);
  void useHop(const FollowBallHop& hop, float speed);
  void launchFirework();
  void tumble(Vector3 from, Vector3 to, float t);
  void stepGlide();

  // The ball's part of the move that getTo starts. The ball steps it itself, as a routine would
  // step (once a frame from the next frame on, ending a frame after t passes 1): a launch re-aims
  // every waiting ball, and a routine per ball per launch cost more than the move.
  struct Glide {
    std::shared_ptr<Move> move;
    Vector3 from;
    Vector3 offset;
    double t = 0.0;
    bool moving = false;
  };

  bool wandering_ = false;
  float wanderSpeed_ = 0.0f;
  bool isPreppedForThrow_ = false;
  bool hopping_ = false;
  float hopSpeed_ = 2.0f;
  float hopDuration_ = 1.0f;
  float hopTime_ = 0.0f;
  std::uint32_t hopFrame_ = 0;
  std::shared_ptr<FollowBallHops::Layout> hopInUse_;
  Vector3 savedPosition_;
  float wanderPhase_ = 0.0f;
  // Raised by the idle hop: the death tumble and firework flight of an older generation stop.
  int flightGeneration_ = 0;
  bool fireworkFlying_ = false;
  Vector3 fireworkStart_;
  Glide glide_;
};

}  // namespace carom
