#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace carom {

class Component;
class PlaytimeOverseer;
class ProceduralLevelFactory;
struct LevelSession;

// The director's turn cycle: a throw begins, the checks during it (loitering balls, balls that can
// hit nothing more), the settle wait, row deployment and retreat, low-block warnings and the
// screen-clear rule. A part of the director that reads the level from the director's session; the
// launcher's turn calls come through the director, other callers reach it as `turns()`. Its waits and
// row tweens run on the director.
class TurnCycle {
 public:
  TurnCycle(PlaytimeOverseer& director, LevelSession& session) : director_(director), session_(session) {}
  TurnCycle(const TurnCycle&) = delete;
  TurnCycle& operator=(const TurnCycle&) = delete;

  void turnDidBegin(int ballLaunchCount);
  bool turnCanComplete();
  void turnDidComplete(int lastBounceCount, bool wasBombThrown);
  void checkToDisablePauseButton();
  void registerFallingTreasure(Component& treasure);
  void deregisterFallingTreasure(Component& treasure);
  void registerEffectBullet(Component& projectile);
  void startCheckingForLoiteringBalls();
  void endCheckForLoiteringBalls();
  void resetLoiterCountdown() { loiterCountdown_ = kLoiterCountdown; }

  // A new level: no low blocks, and the first deployment checks for empty rows.
  void levelDidReset();
  void resetTurn(int lastBounceCount);
  void cancelDelayedTurnDidComplete();
  void stopRowTween();
  void deployRows(int count);
  void removeRows(int count);
  void checkLowBlocks();
  void checkForScreenClear();
  // Back to the level's music when the low-blocks music plays.
  void leaveLowBlocksMusic();
  void tickFallingTreasure(float deltaTime);

  // What the blocks' reports mean for the turn.
  void blockWasHit();
  void blockWasDestroyed();
  // Ends the turn after the settle wait when blocks went outside a throw; nothing while balls fly.
  void endTurnOutsideAThrow();

  void readyForNextThrow();
  // Drops treasures that are gone first.
  bool treasureIsFalling();
  bool isWaitingOnBalls() const { return checkForLoiteringBalls_ || !treasureInMotion_.empty(); }
  bool lowBlocks() const { return lowBlocks_; }

 private:
  static constexpr float kLoiterCountdown = 7.0f;
  static constexpr float kLoiterTick = 0.5f;
  static constexpr float kTreasureHoldUp = 3.1f;
  static constexpr float kSettleTime = 0.5f;

  void retryTurnDidComplete(float delay, int lastBounceCount, bool wasBombThrown, const char* waitingOn);
  bool effectBulletsActive() const;
  void advanceAllRows(float advanceTime, std::function<void()> completion);
  void rowsDidCompleteAdvance();
  void retreatAllRows(std::function<void()> completion);
  void rowsDidCompleteRetreating();
  void startMovingAwayCheck();
  bool playerHasBeenReached() const;
  void returnToLevelMusic();
  Routine loiteringBallChecker(int generation);
  Routine noValidHitsLeftChecker(int generation);
  Routine tweenRows(float duration, float direction, std::function<void()> completion);

  // The level's board, none in a scene without one.
  ProceduralLevelFactory* board() const;

  PlaytimeOverseer& director_;
  LevelSession& session_;

  bool lowBlocks_ = false;
  bool hadLowBlocksLastCheck_ = false;
  bool playingLowBlocksMusic_ = false;
  bool checkForEmptyRows_ = false;
  bool screenWasClearedForRowDeploy_ = false;
  float lastBlockDestroyedTime_ = -1000.0f;
  float lastRowDeployTime_ = -1000.0f;

  // Each start or stop of a check bumps its generation; a check whose generation has moved on ends
  // at its next tick, so a later turn never revives an old one.
  int loiterGeneration_ = 0;
  int movingAwayGeneration_ = 0;
  bool checkForLoiteringBalls_ = false;
  bool isCheckingIfNoValidHitsRemaining_ = false;
  bool blockWasHitLastCheck_ = false;
  float loiterCountdown_ = kLoiterCountdown;

  std::vector<Ref<Component>> treasureInMotion_;
  float fallingTreasureCountdown_ = 0.0f;
  std::vector<Ref<Component>> effectBullets_;
  int debugTurnDidCompleteLoopCount_ = 0;
  AnimationHelper::Handle delayedTurnDidComplete_;
  std::optional<RoutineHandle> rowTween_;
};

}  // namespace carom
