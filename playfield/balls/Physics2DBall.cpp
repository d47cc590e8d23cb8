/*
 * Flies a ball from launch to pool. launchFrom clears what the last flight left and sets the
 * velocity; from then on fixedUpdate corrects gravity, speed and heading, while update only draws
 * the heading, squash and spin. captured swaps the flight for a slow drift toward the block, and
 * uncapture ends the drift and leaves the ball to gravity. The pause, drift and falling flags are
 * tested in that order and decide which of these runs. Call setBallType before launchFrom, which
 * picks the art and spin by the type.
 */
#include "playfield/balls/Physics2DBall.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/random/KuldraRandom.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/balls/BallBoard.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/balls/BallPatternLooks.h"
#include "playfield/balls/BallSounds.h"
#include "playfield/balls/TurnDirector.h"
#include "playfield/balls/WumbleBallEffects.h"
#include "playfield/blocks/BlockController.h"

namespace carom {

namespace {
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
}

void Physics2DBall::awake() {
  findParts();
  if (launchLayer == 0) KDebug::LogError("[Physics2DBall] launchLayer has not been correctly set", gameObject());
  if (captureLayer == 0) KDebug::LogError("[Physics2DBall] captureLayer has not been correctly set", gameObject());
  auto& server = NotificationServer::instance();
  observers_.push_back(
      server.subscribe(gameObject(), "BallsShouldIncreaseGravity",
                       NotificationServer::SimpleAction([this] { increaseGravity(StandardGravityIncrease); })));
  observers_.push_back(
      server.subscribe(gameObject(), "GameplayShouldPause", NotificationServer::Action([this](const std::any& payload) {
                         if (const bool* paused = NotificationServer::payloadAs<bool>(payload, "[Physics2DBall]"))
                           setPaused(*paused);
                       })));
}

void Physics2DBall::findParts() {
  if (myRigidBody_ == nullptr) myRigidBody_ = gameObject()->getComponent<Rigidbody2D>();
  if (myCollider_ == nullptr) myCollider_ = gameObject()->getComponent<CircleCollider2D>();
  if (effects_ == nullptr) effects_ = gameObject()->getComponent<WumbleBallEffects>();
  if (effectAnimator_ == nullptr) effectAnimator_ = gameObject()->getComponent<Animator>();
}

void Physics2DBall::setBallType(BallType type) {
  ballType_ = type;
  // A standard ball sounds like the pattern it wears.
  ballTypeString_ = type == BallType::standard ? BallPatternLooks::current().soundType() : ballTypeName(type);
}

void Physics2DBall::applyBallType() {
  spinSpeed = ballType_ == BallType::super ? 360.0f : 0.0f;
  if (SpriteRenderer* ball = geo.get()) {
    ball->gameObject()->setActive(ballType_ != BallType::bomb);
    const Sprite pattern = BallPatternLooks::current().main();
    const Sprite standard = pattern.empty() ? standardSprite : pattern;
    ball->sprite = ballType_ == BallType::super ? superWumbleSVG : standard;
  }
  if (bombGeo) bombGeo->setActive(ballType_ == BallType::bomb);
}

bool Physics2DBall::hasAccelerated() const { return accelerated_; }

void Physics2DBall::launchFrom(Vector3 position, Vector2 direction, float velocity, BallLauncher* launcher) {
  theLauncher_ = launcher;
  launchVelocity_ = velocity;
  findParts();
  if (myCollider_) myCollider_->setEnabled(true);
  gameObject()->setActive(true);
  // Drops a randomizer or release still waiting from the previous flight, which would otherwise
  // act on this one.
  stopAllRoutines();
  gameObject()->setLayer(launchLayer);

  upgradeLevel = static_cast<int>(ballType_);
  transform()->setPosition(position);
  if (myRigidBody_) {
    myRigidBody_->setBodyType(RigidbodyType2D::Dynamic);
    myRigidBody_->setPosition({position.x, position.y});
    myRigidBody_->setGravityScale(0.0f);
    myRigidBody_->setVelocity(direction.normalized() * velocity);
  }
  // Starting from the launch height keeps the first fixedUpdate from measuring the jump from the
  // old position as vertical speed.
  lastY_ = position.y;
  lastYVelo = 0.0f;
  veloIncrease_ = 0.0f;
  trailCountdown_ = 6.0f;
  speedupCountdown_ = 14.0f;
  velocityCountdown_ = 2.0f;
  bounceCount_ = 0;
  hasMadeMovementCheck_ = false;
  powerup = 0;
  ballIsPaused_ = doBlobMovement_ = isFalling_ = ballWasCaptured_ = false;

  applyBallType();
  stopAllEffects();
  if (geo) geo->transform()->setLocalPositionAndRotation({}, 0.0f);
  if (bombGeo) bombGeo->transform()->setLocalPosition({});
  if (scalar) scalar->setLocalPosition({});
  // Has to follow stopAllEffects, whose resetScalar turns it off; while it is off the ball neither
  // turns toward its flight nor reacts to hits.
  rotateScalar = true;
}

void Physics2DBall::update() {
  const float dt = Time::deltaTime();
  // Most frames of a straight flight change nothing: the graphics are only looked up when they move.
  const bool turned = scalarRotation != drawnScalarRotation_;
  if (!turned && squashLeft_ <= 0.0f && spinSpeed == 0.0f) return;
  if (Transform* graphics = scalar.get()) {
    graphics->setLocalRotation(scalarRotation);
    drawnScalarRotation_ = scalarRotation;
    if (squashLeft_ > 0.0f) {
      squashLeft_ = std::max(0.0f, squashLeft_ - dt);
      // A half sine over the time left: 0 at the hit, full depth halfway and 0 again at the end,
      // so the last step brings the scale back to exactly 1.
      const float depth = kSquashDepth * std::sin(std::numbers::pi_v<float> * squashLeft_ / kSquashSeconds);
      graphics->setLocalScale({1.0f + depth, 1.0f - depth, 1.0f});
    }
  }
  if (spinSpeed != 0.0f && geo) {
    Transform* art = geo->transform();
    art->setLocalRotation(art->localRotation() + spinSpeed * dt);
  }
}

void Physics2DBall::onCollisionEnter2D(const Collision2D& collision) {
  if (ballType_ == BallType::bomb || !rotateScalar) return;
  if (scalar) scalar->setLocalScale({1.0f, 1.0f, 1.0f});
  if (ballType_ != BallType::super) {
    squashLeft_ = kSquashSeconds;
    return;
  }
  GameObject* other = collision.gameObject();
  if (other && other->getComponentInParent<BlockController>() && effectAnimator_)
    effectAnimator_->setTrigger("superWumbleHit");
}

void Physics2DBall::fixedUpdate() {
  if (ballIsPaused_ || myRigidBody_ == nullptr) return;
  const float dt = Time::fixedDeltaTime();
  // Tested before isFalling_, since uncapture sets that one at once while the drift goes on until
  // its delay is over.
  if (doBlobMovement_) {
    blobMovement(dt);
    return;
  }
  // Left to gravity: the speed limits below would hold the fall near launch speed.
  if (isFalling_) return;

  const Vector2 position = myRigidBody_->position();
  // Moves a tenth of the way to the measured vertical speed. Rising 0.2 in a 0.02 s step measures
  // 10, which takes lastYVelo from 0 to 1 and, if it goes on, to 1.9, so one odd step changes it
  // little.
  lastYVelo += ((position.y - lastY_) / dt - lastYVelo) * 0.1f;
  lastY_ = position.y;

  // A ball flying level could bounce from side to side without end. After 2 s of almost no
  // vertical speed its gravity grows, and again after each further 2 s until it leaves the level.
  if (std::fabs(lastYVelo) < 0.01f) {
    velocityCountdown_ -= dt;
    if (velocityCountdown_ < 0.0f) {
      myRigidBody_->setGravityScale(myRigidBody_->gravityScale() + StandardGravityIncrease);
      velocityCountdown_ = 2.0f;
    }
  } else {
    velocityCountdown_ = 2.0f;
  }

  Vector2 velocity = myRigidBody_->velocity();
  if (increaseSpeedOverTime) {
    // Starts 14 s into the flight. A 0.02 s step then adds 1% to the speed and 0.001 to
    // veloIncrease_, which ends the growth after about 26 s; the upper limit below applies
    // throughout.
    if (speedupCountdown_ < 0.0f) {
      if (veloIncrease_ < 1.3f) {
        veloIncrease_ += dt / 20.0f;
        velocity += velocity * dt / 2.0f;
      }
    } else {
      speedupCountdown_ -= dt;
    }
  }

  if (trailCountdown_ >= 0.0f) trailCountdown_ -= dt;
  // Runs once per flight, after 6 s of it or in the step after showMagnetTrail empties the
  // countdown; stopAllEffects clears accelerated_ for the next one.
  if (trailCountdown_ < 0.0f && !accelerated_) {
    accelerated_ = true;
    if (effects_) {
      if (!ballWasCaptured_) effects_->activateTrail(true);
      WumbleBallEffects::show(effects_->heroParticlesEffects, true);
    }
    velocity *= SpeedBoostVelocityMultiple;
    BallSounds::play("EVENT_Ball_Accelerate");
  }

  // Comes after the speed-up and boost so that both stay under the limit. A ball that is too slow
  // goes back to full launch speed, or the boosted one, not merely to the minimum.
  if (launchVelocity_ > 0.0f) {
    const float speed = velocity.magnitude();
    if (speed > MaxLaunchVelocityMultiple * launchVelocity_) {
      velocity = velocity.normalized() * (MaxLaunchVelocityMultiple * launchVelocity_);
    } else if (speed < MinLaunchVelocityMultiple * launchVelocity_) {
      velocity = velocity.normalized() * ((accelerated_ ? SpeedBoostVelocityMultiple : 1.0f) * launchVelocity_);
    }
  }
  myRigidBody_->setVelocity(velocity);

  if (ballType_ != BallType::bomb && rotateScalar)
    scalarRotation = std::atan2(velocity.y, velocity.x) * kDegreesPerRadian - 90.0f;

  // The sum, not the sum of magnitudes: a ball far out along the other diagonal stays in play.
  if (std::fabs(position.x + position.y) > MaxManhattanRadiusFromCenter) returnAsRogue();
}

void Physics2DBall::returnAsRogue() {
  if (theLauncher_ == nullptr) return;
  theLauncher_->director().returnRogueBall(this);
}

void Physics2DBall::blobMovement(float dt) {
  const Vector3 from = transform()->position();
  // Covers a share of what remains, so the drift slows as it nears the block: at speed 0.5 a 0.02
  // s step takes 1% of the distance left.
  const Vector3 to = Vector3::lerp(from, blobMovementDestination_, blobMovementSpeed_ * dt);
  myRigidBody_->setPosition({to.x, to.y});
  myRigidBody_->setRotation(myRigidBody_->rotation() + blobRotationSpeed_ * dt);
}

void Physics2DBall::setBounceCount(int count) {
  bounceCount_ = count;
  // Zero is the reset: it divides by any threshold and would start a randomizer.
  if (count > 0) bounceCheck();
}

void Physics2DBall::bounceCheck() {
  if (bounceCount_ % RandomizeInsertThreshold == 0)
    startRoutine(insertRandomizerAfter(KuldraRandom::Range(0.1f, 0.5f)));
  if (bounceCount_ < LowMovementCheckThreshold) return;
  const Vector3 position = transform()->position();
  // The first check only records a position, as there is no earlier one of this flight to compare
  // with. Later ones want at least a block's size between two bounces, or the ball counts as stuck
  // and is sent back.
  if (hasMadeMovementCheck_) {
    BallBoard* board = theLauncher_ ? theLauncher_->director().board() : nullptr;
    const float blockSize = board ? board->blockSize() : kDefaultBlockSize;
    const float distance = Vector3::distance(position, prevBouncePosition_);
    if (distance < blockSize) {
      KDebug::LogWarning("[Physics2DBall] wumble travelled less than a block size [" + std::to_string(distance) +
                             "] since last bounce. bounce count = [" + std::to_string(bounceCount_) +
                             "] Returning the ball now",
                         gameObject());
      prevBouncePosition_ = position;
      returnAsRogue();
      return;
    }
  }
  hasMadeMovementCheck_ = true;
  prevBouncePosition_ = position;
}

Routine Physics2DBall::insertRandomizerAfter(float delay) {
  // Board and position are read after the wait, so the randomizer lands where the ball is by then;
  // an occupied cell gets none.
  co_await waitForSeconds(delay);
  BallBoard* board = theLauncher_ ? theLauncher_->director().board() : nullptr;
  if (board == nullptr) co_return;
  const Vector3 position = transform()->position();
  const BoardCell cell = board->cellAt({position.x, position.y});
  // The nearest cell can be the spawn row or the character's area: only cells on the board.
  const bool onBoard = cell.column >= -3 && cell.column <= 3 && cell.row >= 1 && cell.row <= board->rowsInPlayfield();
  if (onBoard && !board->hasBlockAt(cell)) board->insertRandomizerAt(cell);
}

// Takes the ball out of flight: doBlobMovement_ makes fixedUpdate drift it instead, and the
// capture layer stays on through uncapture. The launcher is told last, when the state is complete.
void Physics2DBall::captured(Vector3 blockPosition, BlockType blockType) {
  ballWasCaptured_ = true;
  if (myRigidBody_) myRigidBody_->setVelocity({0.0f, 0.0f});
  gameObject()->setLayer(captureLayer);
  spinSpeed = 0.0f;
  if (effects_) effects_->activateTrail(false);
  doBlobMovement_ = true;
  blobRotationSpeed_ = KuldraRandom::Range(-20.0f, 20.0f);
  blobMovementSpeed_ = KuldraRandom::Range(0.35f, 0.7f);
  blobMovementDestination_ = blockPosition;
  if (effects_ && blockType == BlockType::ooze) effects_->activateCaptureBubble(true);
  if (theLauncher_) theLauncher_->ballWasCaptured(this);
}

void Physics2DBall::uncapture(float delay, BlockType) {
  // Chosen from the delay as asked for, before an inactive object, which can't run the routine,
  // has its delay dropped to 0: a delay of 0.3 gives 6 either way.
  const float gravityScale = delay > 0.25f ? 6.0f : 2.0f;
  stopAllRoutines();
  if (theLauncher_) theLauncher_->ballWasUncaptured(this);
  isFalling_ = true;
  if (!gameObject()->activeInHierarchy()) delay = 0.0f;
  if (delay <= 0.0f) {
    if (myRigidBody_) myRigidBody_->setGravityScale(gravityScale);
    doBlobMovement_ = false;
    return;
  }
  startRoutine(releaseAfter(delay, gravityScale));
}

Routine Physics2DBall::releaseAfter(float delay, float gravityScale) {
  co_await waitForSeconds(delay);
  if (myRigidBody_) myRigidBody_->setGravityScale(gravityScale);
  doBlobMovement_ = false;
}

// Redraws the sideways part and keeps the speed and the up or down sense. From (0, 10) a draw of
// 30 gives (30, 10), scaled back to length 10: about (9.5, 3.2).
void Physics2DBall::randomizeVelocityVector() {
  if (myRigidBody_ == nullptr) return;
  const Vector2 velocity = myRigidBody_->velocity();
  const Vector2 scattered{KuldraRandom::Range(-30.0f, 30.0f), velocity.y};
  myRigidBody_->setVelocity(scattered.normalized() * velocity.magnitude());
}

void Physics2DBall::randomizeDirection() {
  randomizeVelocityVector();
  startRandomizerEffect();
}

// Changes the heading, not the speed. Flying up at (0, 10) with direction (1, 0), the mix is
// (0.65, 0.35) and the result about (8.8, 4.7). direction should have length 1, or the 0.65 weighs
// differently.
void Physics2DBall::boostVelocityInDirection(Vector2 direction) {
  if (myRigidBody_ == nullptr) return;
  const Vector2 velocity = myRigidBody_->velocity();
  const Vector2 bent = Vector2::lerp(velocity.normalized(), direction, 0.65f).normalized();
  myRigidBody_->setVelocity(bent * velocity.magnitude());
}

void Physics2DBall::startPowerupEffect() {
  if (effectAnimator_) {
    effectAnimator_->crossFade("WumbleBall_Powerup", 0.05f);
    effectAnimator_->setBool("powerUp", true);
  } else {
    KDebug::LogError(
        "[Physics2DBall] startPowerupEffect - Failed to get the Animator for ball of type: " + ballTypeString_,
        gameObject());
  }
  if (effects_) effects_->incrementElectricChargeEffects();
}

void Physics2DBall::startRandomizerEffect() {
  if (effectAnimator_) {
    effectAnimator_->crossFade("WumbleBall_Randomized", 0.05f);
    effectAnimator_->setBool("ranomdizer", true);
  } else {
    KDebug::LogError(
        "[Physics2DBall] startRandomizerEffect - Failed to get the Animator for ball of type: " + ballTypeString_,
        gameObject());
  }
  if (effects_) WumbleBallEffects::show(effects_->randomizerParticleEffect, true);
}

void Physics2DBall::showMagnetTrail() {
  // Makes the next fixedUpdate of a flying ball run the boost, unless it already has.
  trailCountdown_ = 0.0f;
  if (!ballWasCaptured_ && effects_) WumbleBallEffects::show(effects_->speedParticlesEffects, true);
}

void Physics2DBall::setHighGravityIncreaseAmount() {
  if (isFalling_) return;
  showMagnetTrail();
  increaseGravity(PullBackGravityIncrease);
}

// Adds to the scale already there, so repeated calls pile up until the next launch. A paused or
// drifting ball skips the increase for good.
void Physics2DBall::increaseGravity(float increaseAmount) {
  if (ballIsPaused_ || doBlobMovement_ || myRigidBody_ == nullptr) return;
  myRigidBody_->setGravityScale(myRigidBody_->gravityScale() + increaseAmount);
}

void Physics2DBall::setPaused(bool paused) {
  // A repeated pause would keep a velocity of zero, a resume without a pause a stale one.
  if (paused == ballIsPaused_) return;
  ballIsPaused_ = paused;
  if (myRigidBody_ == nullptr) return;
  // A captured ball is halted on resume too; only a ball in free flight gets its kept velocity and
  // spin back.
  if (paused || ballWasCaptured_) {
    spinSpeed = 0.0f;
    currentVelocity = myRigidBody_->velocity();
    myRigidBody_->setVelocity({0.0f, 0.0f});
  } else {
    applyBallType();
    myRigidBody_->setVelocity(currentVelocity);
  }
}

void Physics2DBall::resetScalar() {
  rotateScalar = false;
  scalarRotation = 0.0f;
  drawnScalarRotation_ = 0.0f;
  squashLeft_ = 0.0f;
  if (Transform* graphics = scalar.get()) {
    graphics->setLocalScale({1.0f, 1.0f, 1.0f});
    graphics->setLocalRotation(0.0f);
  }
}

void Physics2DBall::stopAllEffects() {
  resetScalar();
  accelerated_ = false;
  if (effectAnimator_) {
    effectAnimator_->setBool("powerUp", false);
    effectAnimator_->setBool("ranomdizer", false);
    effectAnimator_->resetTrigger("superWumbleHit");
    effectAnimator_->crossFade("WumbleBall_Reset", 0.1f);
    effectAnimator_->step(0.0f);
  }
  if (SpriteRenderer* art = geo.get()) {
    art->color = Rgba::white();
    // A flash cut short by the pool must not tint the next flight.
    if (art->material().hasProperty(Material::kStrength)) art->material().setFloat(Material::kStrength, 0.0f);
  }
  if (effects_) effects_->reset();
}

void Physics2DBall::prepareToEnterPool() {
  stopAllRoutines();
  doBlobMovement_ = false;
}

// Effects are cleared before the object is switched off; launchFrom switches it on again.
void Physics2DBall::goToThePool() {
  prepareToEnterPool();
  stopAllEffects();
  gameObject()->setActive(false);
}

}  // namespace carom
