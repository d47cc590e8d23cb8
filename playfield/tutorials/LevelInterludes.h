#pragma once

#include <deque>
#include <vector>

#include "platform/core/Ref.h"
#include "playfield/powerups/BoostType.h"
#include "playfield/tutorials/AnimatedTutorialEvent.h"

namespace carom {

class BlockController;
class LevelMeta;
class PlaytimeOverseer;
class Transform;

// The director's interludes between the rows moving in and the next throw: the start boosts drop,
// a lesson points at a block, or a powerup introduction hands one out and points at its button.
// A lesson can also stop a throw when a block is hit or destroyed; it lets the throw go on when it
// ends. A part of the director; its waits run on the director.
class LevelInterludes {
 public:
  static constexpr int kMaxStartingBoosts = 3;
  static constexpr float kBoostSettleSeconds = 2.0f;
  static constexpr float kHappySeconds = 1.0f;

  explicit LevelInterludes(PlaytimeOverseer& director) : director_(director) {}
  LevelInterludes(const LevelInterludes&) = delete;
  LevelInterludes& operator=(const LevelInterludes&) = delete;

  // Scene points where the start boosts drop.
  Ref<Transform> middleDrop;
  Ref<Transform> leftDrop;
  Ref<Transform> rightDrop;
  Ref<Transform> farLeftDrop;
  Ref<Transform> farRightDrop;

  // Queued by the screens that start a level; none is ignored.
  void addStartBoost(BoostType theBoostType);
  void clearStartingBoosts() { startingBoosts_.clear(); }
  const std::vector<BoostType>& startingBoosts() const { return startingBoosts_; }

  // Run after each deployment; true when an interlude started, which readies the next throw itself.
  bool checkForBoosterActivations();
  bool checkForPreThrowTutorials();
  void boosterActivationComplete();
  void populatePreThrowAnimatedTutorials();
  void checkForDamageTutorials(BlockController* block);
  void checkForDestroyTutorials(BlockController* block);

  // Powerup introductions, by callout type; one already shown is not queued again.
  void queueCallout(int calloutType);
  bool hasQueuedCallout() const { return !callouts_.empty(); }
  void showMaskForPowerupButton(int calloutType);

  // Level start: the lessons of the new level, none queued.
  void levelWillStart(const LevelMeta* level);

 private:
  std::vector<Transform*> dropTargets(std::size_t count) const;
  void checkForBlockTutorial(BlockController* block, AnimatedTutorialTrigger trigger);
  void showCallout(int calloutType);

  PlaytimeOverseer& director_;
  std::vector<BoostType> startingBoosts_;
  std::deque<int> callouts_;
  std::deque<AnimatedTutorialEvent> animatedTutorials_;
};

}  // namespace carom
