#pragma once

#include <string>

#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class ScoringPresentation;
class Transform;

// The score of one level: damage dealt in a throw builds the turn score; at the end of the turn it
// is multiplied by the turn's multiplier and banked in the level score. The multiplier is the
// number of solid blocks destroyed in the turn plus the bonus increments (end-of-turn bonuses,
// the screen-clear bonus, treasures, powerups), and 1 when that is below 2. A separate damage
// multiplier, raised by damage treasures, multiplies the damage blocks take.
//
// Owned by the director, which forwards its turn events here. Delays run on the host component (the
// director); without an active host they run at once. Posts "ScoreBonusDidChange", "ScoreCountDidChange",
// "ScoreThisTurnDidChange", "DamageBonusDidChange", "ClearedSolidRowCountChanged" (int payloads) and
// "ShakeShake" (ShakeParams). Main thread only.
class LevelScoring {
 public:
  explicit LevelScoring(Component* host = nullptr);
  ~LevelScoring();
  LevelScoring(const LevelScoring&) = delete;
  LevelScoring& operator=(const LevelScoring&) = delete;

  void setHost(Component* host);
  // Null puts the silent presentation back. The caller keeps it alive while set.
  void setPresentation(ScoringPresentation* presentation);

  // --- Settings (scene data may change them).
  int greatShotMinBlocks = 5;         // solid blocks the level must have lost so far
  float greatShotBonusFactor = 0.8f;  // share of the turn's starting blocks to beat
  int greatShotBonusMultiplier = 7;
  int lastBallBonusMinBounce = 23;
  int lastBallBonusMultiplier = 5;
  float bounceCountBonusFactor = 6.0f;  // bounces per ball to beat
  int bounceCountBonusMultiplier = 6;
  int chainBoomBonusMultiplier = 2;
  int comboBonusMinMultiplier = 3;  // the multiplier must exceed this
  int minBlocksForScreenClearMsg = 4;
  int depthLevelForScreenClear = 5;  // rows the board must have presented beyond this

  // --- State.
  int scoreThisLevel() const { return scoreThisLevel_; }
  int scoreThisTurn() const { return scoreThisTurn_; }
  int blocksDestroyedThisTurn() const { return blocksDestroyedThisTurn_; }
  int scoreBonusMultiplierThisTurn() const { return scoreBonusMultiplierThisTurn_; }
  int scoreMultiplierThisTurn() const { return scoreMultiplierThisTurn_; }
  // 0 means none.
  int damageMultiplierThisTurn() const { return damageMultiplierThisTurn_; }
  int chainExplosionsThisTurn() const { return chainExplosionsThisTurn_; }
  int ballBounceCountThisTurn() const { return ballBounceCountThisTurn_; }
  int ballCountAtTurnStart() const { return ballCountAtTurnStart_; }
  int blockCountAtTurnStart() const { return blockCountAtTurnStart_; }
  int lastBallBounceCount() const { return lastBallBounceCount_; }
  int blocksDestroyedThisLevel() const { return blocksDestroyedThisLevel_; }
  float effectiveBounceCountBonus() const { return effectiveBounceCountBonus_; }
  bool screenMessageShowing() const { return screenMessageShowing_; }
  int lastRowClearCount() const { return lastRowClearCount_; }
  // A transfer of the turn score is waiting for its delay.
  bool isTransferPending() const;

  // --- Level and turn events from the director.
  // Level reset: level score and destroyed-block count to 0; the cleared-row count starts from the
  // board's count, so the first change reported in a new level is a real one. A pending transfer
  // or screen-clear effect of the previous level is dropped.
  void levelDidReset(int clearedSolidRowCount);
  // Level start: level score 0 (posted) and the turn state zeroed.
  void levelDidStart();
  // Sets `depthLevelForScreenClear` back to 5.
  void resetScreenClear();
  // A throw began: the multiplier is recomputed, the snapshot taken, the big-message mark cleared.
  void turnDidBegin(int ballLaunchCount, int activeBlockCount);
  void setLastBallBounceCount(int lastBounceCount) { lastBallBounceCount_ = lastBounceCount; }
  // Damage a block took, already multiplied by the damage multiplier; counts in full.
  void addTurnScore(int damage);
  // A solid block was destroyed: counted for the turn and the level; from the second of the turn
  // on, the multiplier label pops at `block` (when given).
  void solidBlockWasDestroyed(const Transform* block);
  void incrementBallBounceCount(int amount);
  // A bomb block set off by an explosion or a missile.
  void incrementChainExplosions();
  // The board's count of cleared solid rows; a change is posted as "ClearedSolidRowCountChanged".
  void updateClearedSolidRowCount(int clearedSolidRowCount);

  // --- Score and multipliers.
  void updateScoreMultiplier();
  void awardScore(int amount);
  void transferTurnScore();
  void resetTurnScores();
  // Treasures (2 or 4), bombs and mallets (configured increments).
  void addBonusMultiplier(int amount);
  // Damage treasures; increments add up.
  void addDamageMultiplier(int amount);
  // The level endings: a pending delayed transfer is cancelled and done now, with the reset.
  void transferAndResetTurnScoresNow();

  // --- Bonuses.
  // The end-of-turn step: one bonus at most, then the transfer and reset 1.5 s later when a bonus
  // applied, 0.5 s otherwise. Messages show only when no solid block stands in the last row; the
  // great shot's message never in a tutorial level.
  void showEndOfTurnBonuses(bool solidBlockInLastRow, bool isTutorialLevel);
  // Applies at most one end-of-turn bonus (great shot, last ball, bounce count, chain boom, combo,
  // first that holds); true when one applied.
  bool checkForBonuses(bool isDisplayingBonusMessage, bool solidBlockInLastRow, bool isTutorialLevel);
  // The last step of the screen-clear check, once no solid block is left on screen; true when the
  // bonus applied.
  bool checkScreenClearBonus(int presentedRowCount);
  bool greatShotBonus() const;
  bool lastBallBonus() const;
  bool bounceCountBonus() const;
  bool chainBoomBonus() const;
  bool comboBonus() const;
  // Developer aid: the last-ball increment with its message and the turn score line.
  void testLastShotBonus();

  // --- Presentation (also used by the level endings and the onboarding).
  void displayBonusMessage(const std::string& bonusMessageKey, const std::string& colorKey,
                           const std::string& soundEvent);
  void doBonusEffect(const std::string& content, const std::string& colorKey, const std::string& score, bool isVictory);
  void doScreenClearEffect();
  // The big message of a level's end: the localised text with no score line, in the great shot's
  // colour and with its sound; the character cheers unless it is the victory itself.
  void showLevelEndMessage(const std::string& messageKey, bool isVictory);

 private:
  void runAfterDelay(float delay, AnimationHelper::Action action, AnimationHelper::Handle* handle);
  void cancel(AnimationHelper::Handle& pending);
  // scoreThisTurn × factor, kept within int.
  int turnScoreTimes(int factor) const;
  void shake() const;

  Ref<Component> host_;
  ScoringPresentation* presentation_;

  int scoreThisLevel_ = 0;
  int scoreThisTurn_ = 0;
  int blocksDestroyedThisTurn_ = 0;
  int scoreBonusMultiplierThisTurn_ = 0;
  int scoreMultiplierThisTurn_ = 0;
  int damageMultiplierThisTurn_ = 0;
  int chainExplosionsThisTurn_ = 0;
  int ballBounceCountThisTurn_ = 0;
  int ballCountAtTurnStart_ = 0;
  int blockCountAtTurnStart_ = 0;
  int lastBallBounceCount_ = 0;
  int blocksDestroyedThisLevel_ = 0;
  float effectiveBounceCountBonus_ = 6.0f;
  bool screenMessageShowing_ = false;
  int lastRowClearCount_ = 0;
  AnimationHelper::Handle pendingTransfer_;
  AnimationHelper::Handle pendingScreenClearEffect_;
};

}  // namespace carom
