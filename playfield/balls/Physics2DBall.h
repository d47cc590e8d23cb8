#pragma once

#include <string>
#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"
#include "platform/render/Sprite.h"
#include "playfield/balls/BallType.h"
#include "playfield/blocks/BlockBall.h"

namespace carom {

class Animator;
class BallLauncher;
class CircleCollider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
class WumbleBallEffects;

// One launched ball. The physics engine moves it; the ball keeps its speed within a band around
// the launch speed, nudges its gravity when it stalls, accelerates once, inserts a randomizer
// every 50 bounces and gives itself up when it bounces on the spot or leaves the playfield.
class Physics2DBall : public BlockBall {
 public:
  static constexpr float MaxManhattanRadiusFromCenter = 30.0f;
  static constexpr float SpeedBoostVelocityMultiple = 1.2f;
  static constexpr float MinLaunchVelocityMultiple = 0.8f;
  static constexpr float MaxLaunchVelocityMultiple = 2.0f;
  static constexpr float StandardGravityIncrease = 0.02f;
  static constexpr float PullBackGravityIncrease = 6.0f;
  static constexpr int RandomizeInsertThreshold = 50;
  static constexpr int LowMovementCheckThreshold = 600;
  static constexpr float kDefaultBlockSize = 2.55f;
  static constexpr float kSquashSeconds = 0.12f;
  static constexpr float kSquashDepth = 0.2f;

  explicit Physics2DBall(int launchLayer_ = 0, int captureLayer_ = 0)
      : launchLayer(launchLayer_), captureLayer(captureLayer_) {}

  void launchFrom(Vector3 position, Vector2 direction, float velocity, BallLauncher* launcher);

  BallType ballType() const { return ballType_; }
  void setBallType(BallType type);
  const std::string& ballTypeString() const { return ballTypeString_; }
  void applyBallType();

  int bounceCount() const { return bounceCount_; }
  void setBounceCount(int count);
  int damageAmount() const override { return upgradeLevel + powerup; }
  bool hasAccelerated() const override;
  bool isBombBall() const override { return ballType_ == BallType::bomb; }
  bool isSuperBall() const override { return ballType_ == BallType::super; }
  int powerupLevel() const override { return powerup; }
  std::string typeString() const override { return ballTypeString_; }
  void incrementBounceCount() override { setBounceCount(bounceCount_ + 1); }
  void randomizeDirection() override;
  bool ballWasCaptured() const { return ballWasCaptured_; }
  bool isFalling() const { return isFalling_; }
  bool isPaused() const { return ballIsPaused_; }

  // A block holds the ball: it drifts to the block's centre; its launcher is told.
  void captured(Vector3 blockPosition, BlockType blockType) override;
  void uncapture(float delay, BlockType blockType) override;
  void randomizeVelocityVector();
  void boostVelocityInDirection(Vector2 direction);
  void startPowerupEffect() override;
  void startRandomizerEffect();
  void showMagnetTrail();
  void setHighGravityIncreaseAmount();
  void increaseGravity(float increaseAmount);
  void prepareToEnterPool();
  void goToThePool();

  BallLauncher* launcher() const { return theLauncher_; }
  Rigidbody2D* body() const { return myRigidBody_; }
  float launchVelocity() const { return launchVelocity_; }

  int launchSequence = -1;
  int launchLayer = 0;
  int captureLayer = 0;
  int upgradeLevel = 1;
  int powerup = 0;
  float lastYVelo = 0.0f;
  bool increaseSpeedOverTime = false;
  bool rotateScalar = false;
  float scalarRotation = 0.0f;  // the graphics' turn to face the flight, degrees
  float spinSpeed = 0.0f;       // the ball graphic's spin, degrees per second
  Vector2 currentVelocity;

  // The graphics: the scalar faces the flight and squashes on contact; the ball graphic shows the
  // pattern's art or the super ball's, the bomb graphic shows for the bomb.
  Ref<Transform> scalar;
  Ref<SpriteRenderer> geo;
  Ref<GameObject> bombGeo;
  Sprite standardSprite;
  Sprite superWumbleSVG;

 protected:
  void awake() override;
  void fixedUpdate() override;
  void update() override;
  void onCollisionEnter2D(const Collision2D& collision) override;

 private:
  void findParts();
  void stopAllEffects();
  void resetScalar();
  void setPaused(bool paused);
  void blobMovement(float dt);
  void bounceCheck();
  Routine insertRandomizerAfter(float delay);
  Routine releaseAfter(float delay, float gravityScale);
  void returnAsRogue();

  BallType ballType_ = BallType::standard;
  std::string ballTypeString_ = "standard";
  Rigidbody2D* myRigidBody_ = nullptr;
  CircleCollider2D* myCollider_ = nullptr;
  WumbleBallEffects* effects_ = nullptr;
  Animator* effectAnimator_ = nullptr;
  float squashLeft_ = 0.0f;
  float drawnScalarRotation_ = 0.0f;
  BallLauncher* theLauncher_ = nullptr;
  float launchVelocity_ = -1.0f;
  float speedupCountdown_ = 14.0f;
  float velocityCountdown_ = 5.0f;
  float trailCountdown_ = 6.0f;
  float lastY_ = 0.0f;
  float veloIncrease_ = 0.0f;
  float blobRotationSpeed_ = 0.0f;
  float blobMovementSpeed_ = 0.0f;
  Vector3 blobMovementDestination_;
  int bounceCount_ = 0;
  bool accelerated_ = false;
  bool ballWasCaptured_ = false;
  bool ballIsPaused_ = false;
  bool doBlobMovement_ = false;
  bool isFalling_ = false;
  bool hasMadeMovementCheck_ = false;
  Vector3 prevBouncePosition_;
  std::vector<NotificationSubscription> observers_;
};

}  // namespace carom
