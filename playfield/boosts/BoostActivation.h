#pragma once

#include "levels/kinds/BlockTreasureType.h"
#include "playfield/powerups/BoostType.h"

namespace carom {

class PowerupController;
class Transform;

// The start boosts chosen before a level: each takes one from the stock and drops its treasure
// from the drop target, later by the timing offset for each boost before it; a can of balls then
// lets three balls fall from the same place. A part of the powerup controller; its delays run on it.
class BoostActivation {
 public:
  static constexpr float kCanBallDelays[] = {1.2f, 1.5f, 1.8f};

  explicit BoostActivation(PowerupController& controller) : controller_(controller) {}
  BoostActivation(const BoostActivation&) = delete;
  BoostActivation& operator=(const BoostActivation&) = delete;

  // False, with a log line, for a type without a definition or one that drops nothing; a stock
  // of 0 still drops.
  bool activateBoost(BoostType type, Transform* dropTarget, int activationIndex);
  bool activateCanOfBalls(Transform* dropTarget, float extraDelay);
  bool activateBounceVision(Transform* dropTarget, float extraDelay);
  bool activateSuperWumble(Transform* dropTarget, float extraDelay);
  // Moves the target to the director's drop height and drops after the base delay and the extra.
  void dropTreasure(BlockTreasureType type, Transform* dropTarget, float extraDelay);

 private:
  PowerupController& controller_;
};

}  // namespace carom
