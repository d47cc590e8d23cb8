#pragma once

#include <string_view>

#include "platform/core/Ref.h"
#include "playfield/powerups/SimpleAnimationMalletBlock.h"
#include "playfield/powerups/SimpleAnimationShuffleAnimation.h"
#include "playfield/powerups/TrafficLightController.h"

namespace carom {

class BlockLayout;
class PowerupController;
struct PowerupMeta;

// Using a powerup between two throws: the bomb waits for the launch and is paid then, the freeze
// holds one row advance back, the mallet waits for a picked block and strikes it, the shuffler
// dances the blocks into new cells. A part of the powerup controller, which forwards to it; its
// delays run on the controller.
class PowerupActivation {
 public:
  explicit PowerupActivation(PowerupController& controller) : controller_(controller) {}
  PowerupActivation(const PowerupActivation&) = delete;
  PowerupActivation& operator=(const PowerupActivation&) = delete;

  // A mallet or a bomb waits for its target or its throw.
  bool malletIsActive = false;
  bool bombIsActive = false;

  // The freeze display and the character's mallet and shuffle tracks: those of the scene, else
  // new ones on the controller's object.
  void findParts();

  // The level runs, a solid block stands on the board and no throw is under way.
  bool canActivatePowerups() const;
  // Only a running freeze refuses another.
  bool isPowerupAllowed(const PowerupMeta* powerup) const;
  // By the id's first letter. True when the powerup is spent now (freeze, shuffler); the bomb and
  // the mallet are paid when they are spent.
  bool activatePowerup(std::string_view id, bool isFirstTimeShowing);
  // The picked block of a waiting mallet; none is refused and the mallet keeps waiting.
  bool confirmMallet(BlockLayout* layout);
  void cancelPowerup();
  void cancelMallet();
  void cancelBombMode();
  void resetBombState() { bombIsActive = false; }
  // Asked before every row deployment: true holds the rows back now.
  bool arePowerupsPausingRowAdvance(int count);
  bool isFreezePowerupActive() const;

  void levelDidReset();
  void turnDidComplete();
  void bombDidLaunch();

  TrafficLightController* trafficLight() const { return trafficLightPowerupController_.get(); }
  SimpleAnimationMalletBlock* malletTrack() const { return malletTrack_.get(); }

 private:
  static constexpr float kMalletDamageDelay = 1.0f;

  void activateBomb(bool isFirstTimeShowing);
  bool activateFreeze();
  void activateMallet(bool isFirstTimeShowing);
  void activateShuffler();
  void malletTrackDidComplete();

  PowerupController& controller_;
  Ref<TrafficLightController> trafficLightPowerupController_;
  Ref<SimpleAnimationMalletBlock> malletTrack_;
  Ref<SimpleAnimationShuffleAnimation> shuffleTrack_;
};

}  // namespace carom
