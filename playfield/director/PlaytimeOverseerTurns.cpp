// The turn cycle of the level director: a throw begins, the checks during it, the settle wait, row
// deployment and retreat, low-block warnings and the screen-clear rule.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/text/NumberText.h"
#include "foundation/state/GameStateController.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/kinds/BlockKinds.h"
#include "platform/core/Time.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/GameScreens.h"
#include "playfield/director/services/PlayfieldSound.h"
#include "playfield/director/services/PowerupTurnHooks.h"

namespace carom {
namespace {

constexpr const char* kLowBlockWarning = "EVENT_Low_Block_Warning";
constexpr const char* kLowBlockWarningLoop = "EVENT_Low_Block_Warning_loop";

NotificationServer& notifications() { return NotificationServer::instance(); }

// Row numbers grow towards the player, and the test is strict: with row 9, a block in row 9 does
// not count and one in row 10 does. A missing board gives false.
bool anySolidBlockBelowRow(const ProceduralLevelFactory* board, int row) {
  if (board == nullptr) return false;
  return std::any_of(board->blockPool.activeSolidBlocks.begin(), board->blockPool.activeSolidBlocks.end(),
                     [row](const PooledBlock* block) { return block->rowInPlayfield > row; });
}

// allBlocksToCome() is called once for each end of the range, so it has to return the same
// container both times, not a fresh copy.
bool solidBlocksToCome(const ProceduralLevelFactory* board) {
  if (board == nullptr) return false;
  return std::any_of(board->allBlocksToCome().begin(), board->allBlocksToCome().end(),
                     [](const PooledBlock* block) { return BlockKinds::blockTypeIsSolid(block->currentType()); });
}

void dropGone(std::vector<Ref<Component>>& list) {
  std::erase_if(list, [](const Ref<Component>& item) { return !item || !item->isActiveAndEnabled(); });
}

}  // namespace

// Opens a turn. The scoring gets the number of active blocks as it stands before the throw has hit
// anything. Aiming stays off until readyForNextThrow(), the end of a retreat or the last falling
// treasure turns it on again.
void PlaytimeOverseer::turnDidBegin(int ballLaunchCount) {
  scoring_.turnDidBegin(ballLaunchCount, activeBlockCount());
  DragInput::tryEnableDragInput(false);
  startCheckingForLoiteringBalls();
  startMovingAwayCheck();
  GameScreens::current().enableBottomButtons(false);
  notifications().postNotification("LoadoutCountDidChange");
}

// Raising the generation retires a checker still asleep from an earlier throw: it wakes, finds its
// number out of date and returns, so it cannot count down alongside the new one.
void PlaytimeOverseer::startCheckingForLoiteringBalls() {
  ++loiterGeneration_;
  checkForLoiteringBalls_ = true;
  loiterCountdown_ = kLoiterCountdown;
  startRoutine(loiteringBallChecker(loiterGeneration_));
}

void PlaytimeOverseer::endCheckForLoiteringBalls() {
  ++loiterGeneration_;
  checkForLoiteringBalls_ = false;
}

// Asks for more gravity when no block has been hit for a while. The countdown must fall below
// zero: starting at 3 with a tick of 1, quiet ticks leave 2, 1, 0 and -1, so the fourth one posts.
// A hit noticed at any tick refills it.
Routine PlaytimeOverseer::loiteringBallChecker(int generation) {
  while (true) {
    co_await waitForSeconds(kLoiterTick);
    if (generation != loiterGeneration_ || !checkForLoiteringBalls_) co_return;
    loiterCountdown_ -= kLoiterTick;
    if (blockWasHitLastCheck_) {
      loiterCountdown_ = kLoiterCountdown;
    } else if (loiterCountdown_ < 0.0f) {
      notifications().postNotification("BallsShouldIncreaseGravity");
      loiterCountdown_ = kLoiterCountdown;
    }
    blockWasHitLastCheck_ = false;
  }
}

void PlaytimeOverseer::startMovingAwayCheck() {
  ++movingAwayGeneration_;
  isCheckingIfNoValidHitsRemaining_ = true;
  startRoutine(noValidHitsLeftChecker(movingAwayGeneration_));
}

// Hands the launcher the height of the row just under the lowest block, so that it can tell when
// the balls have nothing left to hit. The lowest block is looked up on each pass because it
// changes as blocks are destroyed.
Routine PlaytimeOverseer::noValidHitsLeftChecker(int generation) {
  while (generation == movingAwayGeneration_ && isCheckingIfNoValidHitsRemaining_) {
    BallLauncher* launcher = characterBallLauncher_.get();
    const PooledBlock* lowest = levelBuilder_ ? levelBuilder_->lowestBlock() : nullptr;
    if (launcher && lowest) {
      const float belowLowestRow = levelBuilder_->worldPosition(0, lowest->rowInPlayfield + 1).y;
      launcher->checkBallsAllMovingAway(belowLowestRow);
    }
    co_await waitForSeconds(noValidHitsLoopTime);
  }
}

// Closes the checks that turnDidBegin() opened. Both routines may be asleep at this point; they
// end by themselves at their next wake, when the generation no longer matches.
void PlaytimeOverseer::resetTurn(int lastBounceCount) {
  scoring_.setLastBallBounceCount(lastBounceCount);
  endCheckForLoiteringBalls();
  ++movingAwayGeneration_;
  isCheckingIfNoValidHitsRemaining_ = false;
}

// Treasure still falling holds the turn up until the countdown drops below zero, so one that never
// reports back cannot block the turn for good.
bool PlaytimeOverseer::turnCanComplete() {
  dropGone(treasureInMotion_);
  return treasureInMotion_.empty() || fallingTreasureCountdown_ < 0.0f;
}

// Each new treasure refills the one shared countdown, so the hold-up is measured from the latest
// arrival.
void PlaytimeOverseer::registerFallingTreasure(Component& treasure) {
  treasureInMotion_.emplace_back(&treasure);
  fallingTreasureCountdown_ = kTreasureHoldUp;
}

// Removes the treasure along with any that are gone or inactive. Aiming comes back when the last
// one leaves the list.
void PlaytimeOverseer::deregisterFallingTreasure(Component& treasure) {
  std::erase_if(treasureInMotion_, [&treasure](const Ref<Component>& item) { return item.get() == &treasure; });
  dropGone(treasureInMotion_);
  if (treasureInMotion_.empty()) DragInput::tryEnableDragInput(true);
}

void PlaytimeOverseer::registerEffectBullet(Component& projectile) { effectBullets_.emplace_back(&projectile); }

bool PlaytimeOverseer::effectBulletsActive() const {
  // A projectile back in its pool is inactive, and one that is gone reads as none: neither holds up
  // the turn.
  return std::any_of(effectBullets_.begin(), effectBullets_.end(),
                     [](const Ref<Component>& bullet) { return bullet && bullet->isActiveAndEnabled(); });
}

// Tries the end of the turn again after a delay. Past the loop limit it logs what is being waited
// on, at each further try, but goes on retrying.
void PlaytimeOverseer::retryTurnDidComplete(float delay, int lastBounceCount, bool wasBombThrown,
                                            const char* waitingOn) {
  delayedTurnDidComplete_ = AnimationHelper::playAfterDelay(this, delay, [this, lastBounceCount, wasBombThrown] {
    // Emptied before the call below, because turnDidComplete() stops any pending retry and would
    // otherwise stop the routine it is running in.
    delayedTurnDidComplete_.reset();
    turnDidComplete(lastBounceCount, wasBombThrown);
  });
  if (debugTurnDidCompleteLoopCount_ >= TurnLoopCountErrorLimit) {
    KDebug::LogError(std::string("[PlaytimeOverseer] We are waiting on ") + waitingOn + ". End of turn loop count " +
                         std::to_string(TurnLoopCountErrorLimit),
                     gameObject());
  }
}

void PlaytimeOverseer::stopRowTween() {
  if (rowTween_) stopRoutine(*rowTween_);
  rowTween_.reset();
  isRowAdvanceAnimating = false;
}

void PlaytimeOverseer::cancelDelayedTurnDidComplete() {
  if (!delayedTurnDidComplete_) return;
  stopRoutine(*delayedTurnDidComplete_);
  delayedTurnDidComplete_.reset();
}

// Ends a turn in stages: wait for destroyed blocks and projectiles to settle, close the throw's
// checks, test for victory, then bring rows or go straight to the next throw. Each wait returns
// and comes back through retryTurnDidComplete() with the same arguments, so nothing below a wait
// runs twice for one throw.
void PlaytimeOverseer::turnDidComplete(int lastBounceCount, bool wasBombThrown) {
  ++debugTurnDidCompleteLoopCount_;
  cancelDelayedTurnDidComplete();
  // A throw that ends after the level did (a quit, a game over) moves no rows.
  if (levelIsComplete) return;
  const float now = Time::time();
  const float sinceDestroyed = std::fabs(now - lastBlockDestroyedTime_);
  if (sinceDestroyed < kSettleTime) {
    // Waits just the rest of the settle time plus a small margin. With a settle time of 0.5 and a
    // block destroyed 0.2 seconds ago, the retry comes after 0.31 seconds.
    retryTurnDidComplete(std::max(kSettleTime - sinceDestroyed + 0.01f, 0.01f), lastBounceCount, wasBombThrown,
                         "the time since the last block was destroyed");
    return;
  }
  if (effectBulletsActive()) {
    retryTurnDidComplete(kSettleTime, lastBounceCount, wasBombThrown,
                         "the polymorph bullets or missiles to clean up and changeover or destruction events to "
                         "finish");
    return;
  }
  debugTurnDidCompleteLoopCount_ = 0;
  effectBullets_.clear();
  resetTurn(lastBounceCount);
  // Tested before any row is deployed, so a level won by this throw gets no further rows.
  if (hasObjectiveBeenCompleted()) {
    levelCompleted();
    return;
  }
  if (!wasBombThrown) {
    notifications().postNotification("TurnThrowComplete");
    const int afterClear = EnvironmentController::instance().intForKey("max row advance after clear screen", 3);
    // After a screen clear the advance is the smaller of the configured limit and the level's
    // starting advance: with a limit of 3, a start of 5 brings 3 rows and a start of 2 brings 2.
    // Otherwise the current rowAdvance_ applies.
    deployRows(screenWasClearedForRowDeploy_ ? std::min(afterClear, startRowAdvance_) : rowAdvance_);
    scoring_.showEndOfTurnBonuses(lowBlocks_, isTutorialLevel_);
    return;
  }
  PowerupTurnHooks::current().bombThrowDidComplete();
  // A bomb normally costs no row advance. If it emptied the screen while solid blocks are still to
  // come, the turn is ended again as an ordinary throw, which does deploy rows.
  if (allSolidBlocksOnScreenDestroyed() && solidBlocksToCome(levelBuilder_.get())) {
    turnDidComplete(0, false);
    return;
  }
  readyForNextThrow();
}

// Brings in one row and moves the board, then calls itself from the end of that move until the
// count is used up. A count of zero, a powerup holding the rows or a missing board goes straight
// to rowsDidCompleteAdvance(), so the turn still finishes.
void PlaytimeOverseer::deployRows(int count) {
  if (count <= 0 || PowerupTurnHooks::current().holdsRowAdvance(count) || !levelBuilder_) {
    rowsDidCompleteAdvance();
    return;
  }
  // A deployment asked for while rows are still moving would stack a second move on the first.
  const float sinceLastDeploy = Time::time() - lastRowDeployTime_;
  if (isRowAdvanceAnimating) {
    KDebug::Log("[PlaytimeOverseer] it has only been " + numberText(sinceLastDeploy) +
                    "secs since last deploy so skipping it for now. Row deploy count = " + std::to_string(count) +
                    ". Current level = " + std::to_string(levelNumber_) + ".",
                gameObject());
    return;
  }
  const bool rowIsGood = levelBuilder_->presentRow(true);
  lastRowDeployTime_ = Time::time();
  std::function<void()> continuation;
  // After a screen clear, rows that presentRow() does not report as good move the board without
  // using up the count, until the first good one. For a count of 3 and rows empty, good, empty,
  // good, the board moves four times: the first empty row is free, the second is counted.
  if (rowIsGood || isTutorialLevel_ || !checkForEmptyRows_) {
    checkForEmptyRows_ = false;
    if (count == 1) {
      continuation = [this] { rowsDidCompleteAdvance(); };
    } else {
      // Once a solid block has passed the last row, the rest of the count is dropped and the zero
      // leads to rowsDidCompleteAdvance().
      continuation = [this, count] { deployRows(playerHasBeenReached() ? 0 : count - 1); };
    }
  } else {
    continuation = [this, count] { deployRows(playerHasBeenReached() ? 0 : count); };
  }
  advanceAllRows(levelBuilder_->rowAdvanceTime, std::move(continuation));
}

// Moves the whole board one row towards the player; levelBuilder_ must be set. If a solid block is
// in row rowsInPlayfield or beyond when the move starts, it becomes the fatal one: it takes
// finalRowAdvanceTime, and the death is scheduled alongside it.
void PlaytimeOverseer::advanceAllRows(float advanceTime, std::function<void()> completion) {
  levelBuilder_->prepareAdvance(1.0f);
  checkLowBlocks();
  if (lowBlocks_) {
    advanceTime = levelBuilder_->finalRowAdvanceTime;
    levelBuilder_->advanceLastRow(advanceTime, nullptr);
    showBlockNumbers(false);
    AnimationHelper::playAfterDelay(this, endOfLevelSequenceTime, [this] { characterDiedEndLevel(); });
  }
  rowTween_ = startRoutine(tweenRows(advanceTime, 1.0f, std::move(completion)));
  if (levelBuilder_->rowsPresented > 1) PlayfieldSound::current().playSoundEvent("EVENT_Blocks_Advance");
}

// Shared by advance and retreat; direction just picks the sign given to finishAdvance(). The
// arguments are taken by value because the routine outlives the call that started it. A duration
// of zero skips the loop and finishes at once.
Routine PlaytimeOverseer::tweenRows(float duration, float direction, std::function<void()> completion) {
  isRowAdvanceAnimating = true;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    co_await nextFrame();
    elapsed += Time::deltaTime();
    isRowAdvanceAnimating = true;
    if (levelBuilder_) levelBuilder_->advance(std::min(elapsed / duration, 1.0f));
  }
  // Lowered before the completion runs: the completion may call deployRows() for the next row,
  // which refuses while this flag is up.
  isRowAdvanceAnimating = false;
  if (levelBuilder_) levelBuilder_->finishAdvance(direction > 0.0f ? 1 : -1);
  if (completion) completion();
}

bool PlaytimeOverseer::playerHasBeenReached() const { return anySolidBlockBelowRow(levelBuilder_.get(), rowsInPlayfield); }

// Ends a deployment. The screen-clear flag has served its purpose and is dropped, so the next turn
// uses the normal advance.
void PlaytimeOverseer::rowsDidCompleteAdvance() {
  screenWasClearedForRowDeploy_ = false;
  notifications().postNotification("turnDidComplete");
  if (levelBuilder_ && EnvironmentController::instance().boolForKey("showDebugButtons", false))
    levelBuilder_->checkForDoubleUpBlocks();
  if (allSolidBlocksInLevelDestroyed() && GameStateController::itemIsUnlocked(GameStateLocks::firstLevelTutorialComplete)) {
    turnDidComplete(0, false);
    return;
  }
  // Aiming stays off here, since advanceAllRows() has already scheduled characterDiedEndLevel()
  // for the fatal move.
  if (playerHasBeenReached()) return;
  readyForNextThrow();
}

// Last gate before the player may aim. Outside the tutorial an empty screen is not offered for a
// throw; it runs the end of the turn once more, which brings rows or the victory.
void PlaytimeOverseer::readyForNextThrow() {
  if (hasObjectiveBeenCompleted()) {
    levelCompleted();
    return;
  }
  if (!isTutorialLevel_ && allSolidBlocksOnScreenDestroyed()) {
    turnDidComplete(0, false);
    return;
  }
  effectBullets_.clear();
  debugTurnDidCompleteLoopCount_ = 0;
  DragInput::tryEnableDragInput(true);
  GameScreens::current().setPauseInteractiveState(true);
  checkLowBlocks();
}

// Works with two thresholds. With rowsInPlayfield at 10, a solid block in row 10 raises the
// low-block state, while one in row 9 is already enough for the tense music. Sounds and the
// notification go out on a change of state, not at every check.
void PlaytimeOverseer::checkLowBlocks() {
  lowBlocks_ = anySolidBlockBelowRow(levelBuilder_.get(), rowsInPlayfield - 1);
  PlayfieldSound& sound = PlayfieldSound::current();
  if (lowBlocks_ != hadLowBlocksLastCheck_) {
    notifications().postNotification("LowBlocksStateUpdated", lowBlocks_);
    if (lowBlocks_) {
      if (sound.isLoopingEvent(kLowBlockWarning)) {
        sound.playLoop(kLowBlockWarning, kLowBlockWarningLoop);
      } else {
        sound.playSoundEvent(kLowBlockWarning);
      }
    } else if (sound.isLoopingEvent(kLowBlockWarning)) {
      sound.stopLoop(kLowBlockWarningLoop);
    }
  }
  hadLowBlocksLastCheck_ = lowBlocks_;
  const bool nearPlayer = anySolidBlockBelowRow(levelBuilder_.get(), rowsInPlayfield - 2);
  if (nearPlayer && !playingLowBlocksMusic_) {
    sound.crossfadeMusic("MUSIC_Low_Block_Loop");
    playingLowBlocksMusic_ = true;
  } else if (!nearPlayer && playingLowBlocksMusic_) {
    returnToLevelMusic();
  }
}

void PlaytimeOverseer::returnToLevelMusic() {
  playingLowBlocksMusic_ = false;
  playMusicAndAmbientForCurrentLevel();
}

void PlaytimeOverseer::checkToDisablePauseButton() {
  if (!levelIsComplete && lowBlocks_) GameScreens::current().setPauseInteractiveState(false);
}

void PlaytimeOverseer::moveMagnetIn(float delay) { GameScreens::current().moveMagnetIn(delay); }
void PlaytimeOverseer::moveMagnetOut() { GameScreens::current().moveMagnetOut(0.0f); }
void PlaytimeOverseer::moveGameButtonsIn(float delay) { GameScreens::current().moveGameButtonsIn(delay); }
void PlaytimeOverseer::moveGameButtonsOut(float delay) { GameScreens::current().moveGameButtonsOut(delay); }

// Sets the starting advance as well, because that value caps the rows brought after a screen
// clear.
void PlaytimeOverseer::forceRowAdvance(int newRowAdvance) {
  rowAdvance_ = newRowAdvance;
  startRowAdvance_ = newRowAdvance;
}

// Takes rows back one at a time, each retreat starting the next from its completion: a count of 3
// runs three retreats and then rowsDidCompleteRetreating(). A count of zero or less does nothing
// and calls no completion.
void PlaytimeOverseer::removeRows(int count) {
  if (count <= 0 || !levelBuilder_) return;
  DragInput::tryEnableDragInput(false);
  if (count == 1) {
    retreatAllRows([this] { rowsDidCompleteRetreating(); });
    return;
  }
  retreatAllRows([this, count] { removeRows(count - 1); });
}

// The top row is removed after finishAdvance(-1), when the board has settled in its new place.
// levelBuilder_ must be set on entry, and is checked again at the end because the move takes
// several frames.
void PlaytimeOverseer::retreatAllRows(std::function<void()> completion) {
  levelBuilder_->prepareAdvance(-1.0f);
  rowTween_ = startRoutine(tweenRows(levelBuilder_->rowAdvanceTime, -1.0f, [this, completion = std::move(completion)] {
    if (levelBuilder_) levelBuilder_->removeTopRow();
    completion();
  }));
}

void PlaytimeOverseer::rowsDidCompleteRetreating() {
  DragInput::tryEnableDragInput(true);
  GameScreens::current().setPauseInteractiveState(true);
  notifications().postNotification("rowsRetreatingComplete");
}

// The first part deals with balls still out, pulling them back or showing the magnet early. The
// second marks the clear for the end of the turn, where the flags choose the number of rows and
// let leading empty ones pass uncounted.
void PlaytimeOverseer::checkForScreenClear() {
  if (levelIsComplete) return;
  BallLauncher* launcher = characterBallLauncher_.get();
  if (allSolidBlocksOnScreenDestroyed() && launcher && launcher->waitingForBalls() && launcher->launchCount() > 0) {
    if (autoPullBackBallsAtScreenClear) {
      // The launcher may be gone when the delay ends, so the callback keeps a Ref instead of the
      // plain pointer.
      const Ref<BallLauncher> target(launcher);
      AnimationHelper::playAfterDelay(this, 0.45f, [target] {
        if (BallLauncher* held = target.get()) held->screenClearReset();
      });
    } else {
      launcher->showMagnetEarly();
    }
  }
  if (!allSolidBlocksOnScreenDestroyed()) return;
  checkForEmptyRows_ = true;
  screenWasClearedForRowDeploy_ = true;
  notifications().postNotification("ScreenCleared");
  if (levelBuilder_) scoring_.checkScreenClearBonus(levelBuilder_->rowsPresented);
}

}  // namespace carom
