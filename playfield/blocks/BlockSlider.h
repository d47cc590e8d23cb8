#pragma once

#include <array>
#include <cstdint>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "playfield/blocks/BlockMover.h"

namespace carom {

class BlockController;
class Collider2D;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
class Transform;

// Carries a block left and right along its row, bouncing off the next block or a wall, a little
// faster with every row it moves down. It stands still while the rows move, while the doc block
// visits and while the block changes kind; a block that somehow leaves the playfield is destroyed.
class BlockSlider : public BlockMover {
 public:
  // Beyond this x the block has left the playfield.
  static constexpr float kEscapeX = 15.0f;

  Vector2 sizeVector{2.5f, 1.0f};
  float baseSpeed = 1.0f;
  float directionalSpeedModifier = 1.0f;
  // The factor applies when moving left (true) or right (false).
  bool speedModifiedInReverse = true;
  float speedIncrease = 1.2f;
  float maxMoveDistancePerFrame = 1.0f;
  Ref<Transform> target;
  // Streams behind the block, longer and denser the faster it goes.
  Ref<ParticleSystem> speedTrail;
  float baseParticleSpeed = 3.0f;
  Ref<GameObject> svgObject;
  bool rotateSVG = false;
  float radius = 0.0f;

  bool hasBootstrapped = false;
  float direction = 1.0f;
  bool isSliding = true;
  float incrementedSpeed = 1.0f;
  float finalSpeed = 0.0f;
  float speedModifier = 1.0f;
  bool hasBeenForceKilled = false;
  std::uint32_t collisionMask = 0;
  float svgRotationAngle = 0.0f;

  void Bootstrap();
  // Paused true: the block stops sliding (its sprite still turns).
  void pauseSliding(bool paused) { isSliding = !paused; }
  void setSpeedModifier();
  // One row down (increase) or up.
  void AdjustSpeed(bool increase);
  void RotateSVG();

  void pauseMovement(bool pause) override { pauseSliding(pause); }
  void rowsDidMove(int direction) override { AdjustSpeed(direction > 0); }

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  Transform* moved() const;
  bool holdsStill() const;
  void escape(Vector3 destination);
  bool meetsAnotherCollider(Vector3 destination);
  void followSpeedWithTrail();
  void restartTrail();

  Ref<BlockController> controller_;
  Ref<Rigidbody2D> targetRigidbody_;
  std::array<Collider2D*, 2> overlappingColliders_{};
  NotificationSubscription gameplayPaused_;
  // The trail's own emission rate, scaled by the speed.
  float trailBaseRate_ = -1.0f;
};

}  // namespace carom
