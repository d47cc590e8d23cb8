#pragma once

#include <string>

#include "engine/scheduling/AnimationHelper.h"
#include "playfield/director/ContinueOffer.h"

namespace carom {

class PlaytimeOverseer;
struct LevelSession;

// How a level ends: the victory, the death with its continue offer, game over and quit, with the
// streaks, stars and continues they count. A part of the director that reads the level from the
// director's session; the screens' ending calls come through the director, the playfield's reach it as
// `endings()`. Its waits run on the director.
class LevelEndings {
 public:
  LevelEndings(PlaytimeOverseer& director, LevelSession& session) : director_(director), session_(session) {}
  LevelEndings(const LevelEndings&) = delete;
  LevelEndings& operator=(const LevelEndings&) = delete;

  // The streaks start over and the continue costs come from the configuration's text.
  void bootstrap(const std::string& continueCosts);
  // A new level: no stars and nothing reported yet; then no continues used.
  void levelDidReset();
  void resetContinues() { continuesUsedThisLevel_ = 0; }
  void resetStarsEarned();
  // Stops the victory's pending waits.
  void cancelVictory();

  void levelCompleted();
  void levelSuccess();
  void characterDiedEndLevel();
  bool isContinueAllowed() const;
  void continueGame();
  void levelWasNotContinued();
  void forceLevelEnd();

  int maxContinues() const { return continueOffer_.maxContinues(); }
  int continuesUsedThisLevel() const { return continuesUsedThisLevel_; }
  int winStreak() const { return winStreak_; }
  int loseStreak() const { return loseStreak_; }
  int starsEarnedThisLevel() const { return starsEarnedThisLevel_; }
  int starsPreviouslyEarnedThisLevel() const { return starsPreviouslyEarnedThisLevel_; }
  bool lastLevelWon() const { return lastLevelWon_; }

 private:
  static constexpr int kContinueRowsRemoved = 3;

  void playEndOfTutorialEffect();
  void playEndOfLevelEffect();
  void playEndOfLevelVictory();
  void victoryWait();
  void reportLevelSuccess();
  void reportLevelFail();
  void reportLevelExit();
  // The continue costs with the configuration's level gate and unlimited switch as they stand now.
  ContinueOffer configuredContinueOffer() const;

  PlaytimeOverseer& director_;
  LevelSession& session_;
  ContinueOffer continueOffer_;
  int continuesUsedThisLevel_ = 0;
  int winStreak_ = 0;
  int loseStreak_ = 0;
  int starsEarnedThisLevel_ = 0;
  int starsPreviouslyEarnedThisLevel_ = 0;
  bool lastLevelWon_ = false;
  bool successReported_ = false;
  AnimationHelper::Handle successWait_;
  AnimationHelper::Handle victoryDelay_;
};

}  // namespace carom
