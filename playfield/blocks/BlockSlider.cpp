/*
 * Slides a block sideways each frame and turns it round when its next position would overlap
 * another collider. Enabling picks a random direction and resets the speed; update then works out
 * a step, checks it for escape and collision, and only then moves the target. The direction, the
 * row-adjusted speed and the directional modifier multiply into finalSpeed, which also drives the
 * sprite's rotation. Whenever the direction changes, the modifier has to be worked out again.
 */
#include "playfield/blocks/BlockSlider.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/random/KuldraRandom.h"
#include "engine/text/NumberText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/BlockWorld.h"

namespace carom {

void BlockSlider::onEnable() {
  controller_ = Ref<BlockController>(getComponentInParent<BlockController>(true));
  Bootstrap();
}

void BlockSlider::onDisable() {
  // The subscribed callback captures a raw this, so the subscription ends when the component is
  // disabled; Bootstrap makes a new one on the next enable.
  gameplayPaused_.reset();
  hasBootstrapped = false;
}

void BlockSlider::Bootstrap() {
  direction = KuldraRandom::value() > 0.5f ? 1.0f : -1.0f;
  incrementedSpeed = baseSpeed;
  setSpeedModifier();
  svgRotationAngle = 0.0f;
  hasBeenForceKilled = false;
  // Bootstrap is public and may run again while subscribed; the check keeps one subscription.
  if (!gameplayPaused_.active()) {
    gameplayPaused_ = NotificationServer::instance().subscribe(
        gameObject(), "GameplayShouldPause", NotificationServer::Action([this](const std::any& payload) {
          if (const bool* paused = NotificationServer::payloadAs<bool>(payload, "[BlockSlider]")) pauseSliding(*paused);
        }));
  }
  collisionMask = BlockWorld::current().sliderCollisionMask();
  hasBootstrapped = true;
}

void BlockSlider::setSpeedModifier() {
  const bool modified = direction < 0.0f ? speedModifiedInReverse : !speedModifiedInReverse;
  speedModifier = modified ? directionalSpeedModifier : 1.0f;
}

// With speedIncrease 1.2, a row down multiplies the speed by 1.2 and a row up by 2 - 1.2 = 0.8.
void BlockSlider::AdjustSpeed(bool increase) { incrementedSpeed *= increase ? speedIncrease : 2.0f - speedIncrease; }

Transform* BlockSlider::moved() const { return target ? target.get() : transform(); }

bool BlockSlider::holdsStill() const {
  if (hasBeenForceKilled || BlockWorld::current().slidersHoldStill()) return true;
  const BlockController* block = controller_.get();
  return block != nullptr && block->isActivelyPolymorphing;
}

void BlockSlider::update() {
  if (!hasBootstrapped) Bootstrap();
  if (holdsStill()) return;
  Transform* moving = moved();
  finalSpeed = direction * incrementedSpeed * speedModifier;
  // Limits the step on a long frame: at speed 4 a frame of 0.5 seconds would move 2 units, but the
  // default limit makes it 1.
  const float step = std::clamp(finalSpeed * Time::deltaTime(), -maxMoveDistancePerFrame, maxMoveDistancePerFrame);
  const Vector3 at = moving->position();
  const Vector3 destination{at.x + step, at.y, at.z};
  if (std::abs(destination.x) > kEscapeX) {
    escape(destination);
    return;
  }
  followSpeedWithTrail();
  // The turn uses up this frame: the block stays put and moves the other way from the next update
  // on.
  if (meetsAnotherCollider(destination)) {
    direction = -direction;
    restartTrail();
    setSpeedModifier();
    return;
  }
  // A pause skips only the move; the escape and collision checks above and the rotation below
  // still run.
  if (isSliding) {
    if (!targetRigidbody_) targetRigidbody_ = Ref<Rigidbody2D>(moving->gameObject()->getComponent<Rigidbody2D>());
    if (Rigidbody2D* body = targetRigidbody_.get()) {
      body->setPosition({destination.x, destination.y});
    } else {
      moving->setPosition(destination);
    }
  }
  RotateSVG();
}

// One overlap is allowed for, as the block's own collider can lie in the box; a second means
// something is in the way. Two slots are enough to tell these cases apart.
bool BlockSlider::meetsAnotherCollider(Vector3 destination) {
  overlappingColliders_.fill(nullptr);
  return Physics2D::overlapBox({destination.x, destination.y}, sizeVector, 0.0f, overlappingColliders_,
                               collisionMask) >= 2;
}

void BlockSlider::followSpeedWithTrail() {
  ParticleSystem* trail = speedTrail.get();
  if (trail == nullptr || !trail->isPlaying()) return;
  // Reads the trail's own rate once, while the field still holds its negative start value. Reading
  // it again later would pick up the scaled rate and compound it every frame.
  if (trailBaseRate_ < 0.0f) trailBaseRate_ = trail->emission.rateOverTime;
  // The sign is opposite to the travel, so particles stream behind: moving right at 1.2 with base
  // 3 and modifier 1 gives -3.6.
  const float along = -(incrementedSpeed * direction * baseParticleSpeed * speedModifier);
  trail->velocityOverLifetime.enabled = true;
  trail->velocityOverLifetime.x = AnimationCurve({{0.0f, along, 0.0f, 0.0f}, {1.0f, along, 0.0f, 0.0f}});
  trail->emission.rateOverTime = trailBaseRate_ * incrementedSpeed;
}

void BlockSlider::restartTrail() {
  ParticleSystem* trail = speedTrail.get();
  if (trail == nullptr) return;
  trail->stop(true, true);
  trail->play();
}

void BlockSlider::escape(Vector3 destination) {
  KDebug::LogError("[BlockSlider] Block named '" + gameObject()->name() +
                       "' somehow escaped the playfield so I'm destroying it now. destinationPosition: (" +
                       numberText(destination.x) + ", " + numberText(destination.y) + ", " + numberText(destination.z) +
                       ")",
                   gameObject());
  // Set before the damage so that holdsStill() stops later updates from reporting the same escape
  // again; Bootstrap clears it.
  hasBeenForceKilled = true;
  if (BlockController* block = controller_.get()) block->damage(block->currentHitPoints);
}

void BlockSlider::RotateSVG() {
  if (!rotateSVG) return;
  GameObject* sprite = svgObject.get();
  if (sprite == nullptr) {
    KDebug::LogError("Block SVG has not been hooked up for rotation", gameObject());
    return;
  }
  // The radius is a divisor below, so the default 0 means no rotation.
  if (radius <= 0.0f) return;
  svgRotationAngle -= finalSpeed / radius;
  sprite->transform()->setLocalRotation(svgRotationAngle);
}

}  // namespace carom
