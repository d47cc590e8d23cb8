#pragma once

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Vector.h"
#include "playfield/blocks/BlockMover.h"

namespace carom {

// Turns a part of a block without end: the rotating kind's blade. Uniform spinners stand at the
// shared spin angle, so every such block turns in step; the others turn at their own speed, a
// little faster with every row moved down.
class BlockSpinner : public BlockMover {
 public:
  float speed = -10.0f;  // degrees per second
  float speedIncrease = 0.35f;
  Vector3 axis{0.0f, 0.0f, 1.0f};
  bool randomAxis = false;
  bool uniformRotation = true;
  bool randomSpeed = false;
  bool randomStart = true;
  bool spaceSelf = true;
  bool directionBased = false;

  float currentSpeed = -10.0f;
  bool isSpinning = true;
  float lastPosX = 0.0f;

  // Paused true: the spinner stops.
  void pauseSpinning(bool paused) { isSpinning = !paused; }
  void AdjustSpeed(bool increase);
  // +1, or with directionBased the way the object moved since the last call.
  float direction();

  void pauseMovement(bool pause) override { pauseSpinning(pause); }
  void rowsDidMove(int rowDirection) override { AdjustSpeed(rowDirection > 0); }

 protected:
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  NotificationSubscription gameplayPaused_;
};

}  // namespace carom
