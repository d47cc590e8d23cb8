/*
 * Runs the turn from throw to throw: it watches the balls in flight, waits for the board to
 * settle, then advances the rows and either opens the next aim or hands over to victory or death.
 * turnDidBegin() starts the checks, turnDidComplete() closes them, and deployRows() chains
 * single-row moves that end in rowsDidCompleteAdvance() and normally readyForNextThrow(). Routines
 * run on the director but capture this object, so it must live as long as they do. Generation
 * counters retire old checkers, and stored handles allow a pending retry or row move to be
 * stopped.
 */
#include "playfield/director/TurnCycle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/buildflags/DebugButtons.h"
#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/text/NumberText.h"
#include "foundation/state/GameStateController.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/kinds/BlockKinds.h"
#include "platform/core/Time.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/character/CharacterAnimator.h"
#include "playfield/director/LevelSession.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/GameScreens.h"
#include "playfield/director/services/PlayfieldSound.h"
#include "playfield/director/services/PowerupTurnHooks.h"
#include "playfield/docblock/DocBlockController.h"

namespace carom {
namespace {

constexpr const char* kLowBlockWarning = "EVENT_Low_Block_Warning";
constexpr const char* kLowBlockWarningLoop = "EVENT_Low_Block_Warning_loop";


// The comparison excludes the given row itself, which is why callers pass rowsInPlayfield, or that
// less 1 or 2, for ever earlier warnings.
bool anySolidBlockBelowRow(const ProceduralLevelFactory* board, int row) {
  if (board == nullptr) return false;
  return std::any_of(board->blockPool.activeSolidBlocks.begin(), board->blockPool.activeSolidBlocks.end(),
                     [row](const PooledBlock* block) { return block->rowInPlayfield > row; });
}

bool solidBlocksToCome(const ProceduralLevelFactory* board) {
  if (board == nullptr) return false;
  return std::any_of(board->allBlocksToCome().begin(), board->allBlocksToCome().end(),
                     [](const PooledBlock* block) { return BlockKinds::blockTypeIsSolid(block->currentType()); });
}

// Drops objects that no longer exist as well as those that are merely switched off, such as
// treasure returned to a pool.
void dropGone(std::vector<Ref<Component>>& list) {
  std::erase_if(list, [](const Ref<Component>& item) { return !item || !item->isActiveAndEnabled(); });
}

}  // namespace

ProceduralLevelFactory* TurnCycle::board() const { return director_.levelBuilder(); }

void TurnCycle::turnDidBegin(int ballLaunchCount) {
  director_.scoring().turnDidBegin(ballLaunchCount, director_.activeBlockCount());
  DragInput::tryEnableDragInput(false);
  startCheckingForLoiteringBalls();
  startMovingAwayCheck();
  GameScreens::current().enableBottomButtons(false);
  NotificationServer::instance().postNotification("LoadoutCountDidChange");
}

// Safe to call while an older checker sleeps: its generation no longer matches, so it ends at its
// next wake and leaves the fresh countdown alone.
void TurnCycle::startCheckingForLoiteringBalls() {
  ++loiterGeneration_;
  checkForLoiteringBalls_ = true;
  loiterCountdown_ = kLoiterCountdown;
  director_.startRoutine(loiteringBallChecker(loiterGeneration_));
}

void TurnCycle::endCheckForLoiteringBalls() {
  ++loiterGeneration_;
  checkForLoiteringBalls_ = false;
}

// Wakes once per tick and looks at whether blockWasHit() was called since the last one. A hit
// refills the countdown; without hits it runs below zero, posts the request for more gravity and
// starts over, so a long quiet spell posts repeatedly.
Routine TurnCycle::loiteringBallChecker(int generation) {
  while (true) {
    co_await waitForSeconds(kLoiterTick);
    if (generation != loiterGeneration_ || !checkForLoiteringBalls_) co_return;
    loiterCountdown_ -= kLoiterTick;
    if (blockWasHitLastCheck_) {
      loiterCountdown_ = kLoiterCountdown;
    } else if (loiterCountdown_ < 0.0f) {
      NotificationServer::instance().postNotification("BallsShouldIncreaseGravity");
      loiterCountdown_ = kLoiterCountdown;
    }
    blockWasHitLastCheck_ = false;
  }
}

void TurnCycle::startMovingAwayCheck() {
  ++movingAwayGeneration_;
  isCheckingIfNoValidHitsRemaining_ = true;
  director_.startRoutine(noValidHitsLeftChecker(movingAwayGeneration_));
}

// Looks before it sleeps, so the first check does not wait for noValidHitsLoopTime. Without a
// launcher or any block it skips the check but keeps looping until resetTurn() retires it.
Routine TurnCycle::noValidHitsLeftChecker(int generation) {
  while (generation == movingAwayGeneration_ && isCheckingIfNoValidHitsRemaining_) {
    BallLauncher* launcher = director_.characterBallLauncher();
    const PooledBlock* lowest = board() ? board()->lowestBlock() : nullptr;
    if (launcher && lowest) {
      const float belowLowestRow = board()->worldPosition(0, lowest->rowInPlayfield + 1).y;
      launcher->checkBallsAllMovingAway(belowLowestRow);
    }
    co_await waitForSeconds(director_.noValidHitsLoopTime);
  }
}

// Called once the board has settled, not when the last ball lands, so the checkers keep running
// through the retries of turnDidComplete().
void TurnCycle::resetTurn(int lastBounceCount) {
  director_.scoring().setLastBallBounceCount(lastBounceCount);
  endCheckForLoiteringBalls();
  ++movingAwayGeneration_;
  isCheckingIfNoValidHitsRemaining_ = false;
}

// Ready when no treasure is falling, or when the hold-up time has run out with some still in
// motion.
bool TurnCycle::turnCanComplete() {
  dropGone(treasureInMotion_);
  return treasureInMotion_.empty() || fallingTreasureCountdown_ < 0.0f;
}

bool TurnCycle::treasureIsFalling() {
  dropGone(treasureInMotion_);
  return !treasureInMotion_.empty();
}

void TurnCycle::registerFallingTreasure(Component& treasure) {
  treasureInMotion_.emplace_back(&treasure);
  fallingTreasureCountdown_ = kTreasureHoldUp;
}

void TurnCycle::deregisterFallingTreasure(Component& treasure) {
  std::erase_if(treasureInMotion_, [&treasure](const Ref<Component>& item) { return item.get() == &treasure; });
  dropGone(treasureInMotion_);
  if (treasureInMotion_.empty()) DragInput::tryEnableDragInput(true);
}

// Finished projectiles stay listed but no longer count as active; the list is emptied when the
// turn settles and again before the next throw.
void TurnCycle::registerEffectBullet(Component& projectile) { effectBullets_.emplace_back(&projectile); }

bool TurnCycle::effectBulletsActive() const {
  // A projectile back in its pool is inactive, and one that is gone reads as none: neither holds up
  // the turn.
  return std::any_of(effectBullets_.begin(), effectBullets_.end(),
                     [](const Ref<Component>& bullet) { return bullet && bullet->isActiveAndEnabled(); });
}

// Keeps the one pending retry in delayedTurnDidComplete_, which endTurnOutsideAThrow() also reads
// to see that an end of turn is already on its way.
void TurnCycle::retryTurnDidComplete(float delay, int lastBounceCount, bool wasBombThrown, const char* waitingOn) {
  delayedTurnDidComplete_ = AnimationHelper::playAfterDelay(&director_, delay, [this, lastBounceCount, wasBombThrown] {
    // The handle has to be empty before turnDidComplete() runs, since that begins by stopping
    // whatever the handle points to.
    delayedTurnDidComplete_.reset();
    turnDidComplete(lastBounceCount, wasBombThrown);
  });
  if (debugTurnDidCompleteLoopCount_ >= PlaytimeOverseer::TurnLoopCountErrorLimit) {
    KDebug::LogError(std::string("[PlaytimeOverseer] We are waiting on ") + waitingOn + ". End of turn loop count " +
                         std::to_string(PlaytimeOverseer::TurnLoopCountErrorLimit),
                     director_.gameObject());
  }
}

void TurnCycle::stopRowTween() {
  if (rowTween_) director_.stopRoutine(*rowTween_);
  rowTween_.reset();
  director_.isRowAdvanceAnimating = false;
}

void TurnCycle::cancelDelayedTurnDidComplete() {
  if (!delayedTurnDidComplete_) return;
  director_.stopRoutine(*delayedTurnDidComplete_);
  delayedTurnDidComplete_.reset();
}

// Can be called repeatedly for one throw: each call replaces the pending retry and passes the same
// arguments on until blocks, effects and projectiles are quiet. After that it tests for victory,
// and a normal throw brings rows while a bomb usually does not.
void TurnCycle::turnDidComplete(int lastBounceCount, bool wasBombThrown) {
  ++debugTurnDidCompleteLoopCount_;
  cancelDelayedTurnDidComplete();
  // A throw that ends after the level did (a quit, a game over) moves no rows.
  if (director_.levelIsComplete) return;
  const float now = Time::time();
  const float sinceDestroyed = std::fabs(now - lastBlockDestroyedTime_);
  if (sinceDestroyed < kSettleTime) {
    // For a settle time of 0.4 and a block destroyed 0.1 seconds ago, the next try comes after
    // 0.31 seconds; the extra 0.01 puts it just past the limit.
    retryTurnDidComplete(std::max(kSettleTime - sinceDestroyed + 0.01f, 0.01f), lastBounceCount, wasBombThrown,
                         "the time since the last block was destroyed");
    return;
  }
  // Effects that change blocks count from their last recorded time, projectiles for as long as
  // they are active. The end of either cannot be foreseen, so the retry waits a full settle time.
  if (std::fabs(now - session_.lastBlockEffectTime) < kSettleTime || effectBulletsActive()) {
    retryTurnDidComplete(kSettleTime, lastBounceCount, wasBombThrown,
                         "the polymorph bullets or missiles to clean up and changeover or destruction events to "
                         "finish");
    return;
  }
  debugTurnDidCompleteLoopCount_ = 0;
  effectBullets_.clear();
  resetTurn(lastBounceCount);
  if (director_.hasObjectiveBeenCompleted()) {
    director_.levelCompleted();
    return;
  }
  if (!wasBombThrown) {
    NotificationServer::instance().postNotification("TurnThrowComplete");
    const int afterClear = EnvironmentController::instance().intForKey("max row advance after clear screen", 3);
    // A cleared screen swaps the current advance for the starting one, capped by configuration: a
    // cap of 3 against a start of 4 gives 3 rows.
    deployRows(screenWasClearedForRowDeploy_ ? std::min(afterClear, session_.startRowAdvance) : session_.rowAdvance);
    director_.scoring().showEndOfTurnBonuses(lowBlocks_, session_.isTutorialLevel);
    return;
  }
  PowerupTurnHooks::current().bombThrowDidComplete();
  // The second call passes false for the bomb, so it takes the row-deploying branch and cannot
  // come back here.
  if (director_.allSolidBlocksOnScreenDestroyed() && solidBlocksToCome(board())) {
    turnDidComplete(0, false);
    return;
  }
  readyForNextThrow();
}

// Brings rows one by one, each call starting a single move whose completion decides on the next. A
// request made during a move is logged and dropped; the running move's own completion carries the
// turn forward.
void TurnCycle::deployRows(int count) {
  if (count <= 0 || PowerupTurnHooks::current().holdsRowAdvance(count) || !board()) {
    rowsDidCompleteAdvance();
    return;
  }
  // A deployment asked for while rows are still moving would stack a second move on the first.
  const float sinceLastDeploy = Time::time() - lastRowDeployTime_;
  if (director_.isRowAdvanceAnimating) {
    KDebug::Log("[PlaytimeOverseer] it has only been " + numberText(sinceLastDeploy) +
                    "secs since last deploy so skipping it for now. Row deploy count = " + std::to_string(count) +
                    ". Current level = " + std::to_string(session_.levelNumber) + ".",
                director_.gameObject());
    return;
  }
  const bool rowIsGood = board()->presentRow(true);
  lastRowDeployTime_ = Time::time();
  std::function<void()> continuation;
  // The first good row clears checkForEmptyRows_, after which empty rows count too. With a count
  // of 2 after a clear, two empty rows and then two good ones make four moves in all.
  if (rowIsGood || session_.isTutorialLevel || !checkForEmptyRows_) {
    checkForEmptyRows_ = false;
    if (count == 1) {
      continuation = [this] { rowsDidCompleteAdvance(); };
    } else {
      continuation = [this, count] { deployRows(playerHasBeenReached() ? 0 : count - 1); };
    }
  } else {
    continuation = [this, count] { deployRows(playerHasBeenReached() ? 0 : count); };
  }
  advanceAllRows(board()->rowAdvanceTime, std::move(continuation));
}

// Needs a board. The low-block check comes before the tween and decides which kind of move this
// is: with a solid block already in row rowsInPlayfield or lower, it uses the final time, hides
// the numbers and schedules the death.
void TurnCycle::advanceAllRows(float advanceTime, std::function<void()> completion) {
  board()->prepareAdvance(1.0f);
  checkLowBlocks();
  if (lowBlocks_) {
    advanceTime = board()->finalRowAdvanceTime;
    // The first block to land on the character plays its death.
    const Ref<CharacterAnimator> character = director_.characterAnimator();
    board()->advanceLastRow(advanceTime, [character] {
      if (CharacterAnimator* dying = character.get()) dying->playDeath();
    });
    PlaytimeOverseer::showBlockNumbers(false);
    AnimationHelper::playAfterDelay(&director_, director_.endOfLevelSequenceTime,
                                    [this] { director_.endings().characterDiedEndLevel(); });
  }
  rowTween_ = director_.startRoutine(tweenRows(advanceTime, 1.0f, std::move(completion)));
  if (board()->rowsPresented > 1) PlayfieldSound::current().playSoundEvent("EVENT_Blocks_Advance");
}

Routine TurnCycle::tweenRows(float duration, float direction, std::function<void()> completion) {
  director_.isRowAdvanceAnimating = true;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    co_await nextFrame();
    elapsed += Time::deltaTime();
    director_.isRowAdvanceAnimating = true;
    if (board()) board()->advance(std::min(elapsed / duration, 1.0f));
  }
  // Must be down before the completion, or the next deployRows() in the chain would be refused and
  // the turn would stop there.
  director_.isRowAdvanceAnimating = false;
  if (board()) board()->finishAdvance(direction > 0.0f ? 1 : -1);
  if (completion) completion();
}

bool TurnCycle::playerHasBeenReached() const { return anySolidBlockBelowRow(board(), director_.rowsInPlayfield); }

// Closes an advance and picks what follows, in order: another end of turn if the level has no
// solid blocks left, nothing if the player was reached, then a visit, an interlude, or the next
// throw.
void TurnCycle::rowsDidCompleteAdvance() {
  screenWasClearedForRowDeploy_ = false;
  // Exits are placed after the last move of the advance, when the free cells are those of the next
  // throw.
  director_.sinkholes().updateSinkholeExits();
  NotificationServer::instance().postNotification("turnDidComplete");
  if (board() && DebugButtons::areOn()) board()->checkForDoubleUpBlocks();
  if (director_.allSolidBlocksInLevelDestroyed() &&
      GameStateController::itemIsUnlocked(GameStateLocks::firstLevelTutorialComplete)) {
    turnDidComplete(0, false);
    return;
  }
  if (playerHasBeenReached()) return;
  DocBlockController* doc = director_.docBlock();
  // When the visit takes place, readyForNextThrow() is left to its callback; calling it here too
  // would open the aim during the visit.
  if (doc != nullptr && doc->tryVisit(director_.activeSolidBlockCount() > 0, [this] { readyForNextThrow(); })) return;
  if (director_.interludes().checkForBoosterActivations() || director_.interludes().checkForPreThrowTutorials()) return;
  readyForNextThrow();
}

// Also reached after a retreat, so the victory and the empty screen are tested here again and not
// just in turnDidComplete(). Outside the tutorial, an empty screen loops back there to fetch rows.
void TurnCycle::readyForNextThrow() {
  if (director_.hasObjectiveBeenCompleted()) {
    director_.levelCompleted();
    return;
  }
  if (!session_.isTutorialLevel && director_.allSolidBlocksOnScreenDestroyed()) {
    turnDidComplete(0, false);
    return;
  }
  effectBullets_.clear();
  debugTurnDidCompleteLoopCount_ = 0;
  // A queued introduction shows at the next check; the player may not aim past it.
  if (!director_.interludes().hasQueuedCallout()) DragInput::tryEnableDragInput(true);
  GameScreens::current().setPauseInteractiveState(true);
  checkLowBlocks();
}

// Compares with the previous check so that the warning and the notification go out on a change.
// With rowsInPlayfield at 8, row 8 raises the warning and row 7 already starts the tense music;
// the character's look is refreshed every time.
void TurnCycle::checkLowBlocks() {
  lowBlocks_ = anySolidBlockBelowRow(board(), director_.rowsInPlayfield - 1);
  PlayfieldSound& sound = PlayfieldSound::current();
  if (CharacterAnimator* character = director_.characterAnimator()) character->lowBricks(lowBlocks_);
  if (lowBlocks_ != hadLowBlocksLastCheck_) {
    NotificationServer::instance().postNotification("LowBlocksStateUpdated", lowBlocks_);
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
  const bool nearPlayer = anySolidBlockBelowRow(board(), director_.rowsInPlayfield - 2);
  if (nearPlayer && !playingLowBlocksMusic_) {
    sound.crossfadeMusic("MUSIC_Low_Block_Loop");
    playingLowBlocksMusic_ = true;
  } else if (!nearPlayer && playingLowBlocksMusic_) {
    returnToLevelMusic();
  }
}

void TurnCycle::returnToLevelMusic() {
  playingLowBlocksMusic_ = false;
  director_.playMusicAndAmbientForCurrentLevel();
}

void TurnCycle::checkToDisablePauseButton() {
  if (!director_.levelIsComplete && lowBlocks_) GameScreens::current().setPauseInteractiveState(false);
}

// Each retreat's completion asks for one row less: a count of 2 runs two moves, then
// rowsDidCompleteRetreating(). Aiming is switched off before the first one starts.
void TurnCycle::removeRows(int count) {
  if (count <= 0 || !board()) return;
  DragInput::tryEnableDragInput(false);
  if (count == 1) {
    retreatAllRows([this] { rowsDidCompleteRetreating(); });
    return;
  }
  retreatAllRows([this, count] { removeRows(count - 1); });
}

void TurnCycle::retreatAllRows(std::function<void()> completion) {
  board()->prepareAdvance(-1.0f);
  rowTween_ = director_.startRoutine(
      tweenRows(board()->rowAdvanceTime, -1.0f, [this, completion = std::move(completion)] {
        if (board()) board()->removeTopRow();
        completion();
      }));
}

void TurnCycle::rowsDidCompleteRetreating() {
  director_.sinkholes().updateSinkholeExits();
  NotificationServer::instance().postNotification("rowsRetreatingComplete");
  // The rows taken back may have held every block on screen: the next throw's checks bring the
  // rows to come (or the victory) instead of offering an aim the director refuses.
  readyForNextThrow();
}

// Does nothing unless the screen is empty of solid blocks. Balls still out are called back, or the
// magnet is shown early; then the clear is noted for the next deployment and the sinkhole exits
// are closed.
void TurnCycle::checkForScreenClear() {
  if (director_.levelIsComplete) return;
  BallLauncher* launcher = director_.characterBallLauncher();
  if (director_.allSolidBlocksOnScreenDestroyed() && launcher && launcher->waitingForBalls() &&
      launcher->launchCount() > 0) {
    if (director_.autoPullBackBallsAtScreenClear) {
      const Ref<BallLauncher> target(launcher);
      AnimationHelper::playAfterDelay(&director_, 0.45f, [target] {
        if (BallLauncher* held = target.get()) held->screenClearReset();
      });
    } else {
      launcher->showMagnetEarly();
    }
  }
  if (!director_.allSolidBlocksOnScreenDestroyed()) return;
  checkForEmptyRows_ = true;
  screenWasClearedForRowDeploy_ = true;
  director_.sinkholes().closeAllSinkholeExits();
  NotificationServer::instance().postNotification("ScreenCleared");
  if (board()) director_.scoring().checkScreenClearBonus(board()->rowsPresented);
}

// Both low-block flags drop together, so the next check does not see a change that belongs to the
// old board. Empty rows at the start of the level pass uncounted until the first good one.
void TurnCycle::levelDidReset() {
  lowBlocks_ = false;
  hadLowBlocksLastCheck_ = false;
  screenWasClearedForRowDeploy_ = false;
  checkForEmptyRows_ = true;
}

// Runs down while above zero and then rests until registerFallingTreasure() refills it.
void TurnCycle::tickFallingTreasure(float deltaTime) {
  if (fallingTreasureCountdown_ > 0.0f) fallingTreasureCountdown_ -= deltaTime;
}

void TurnCycle::leaveLowBlocksMusic() {
  if (playingLowBlocksMusic_) returnToLevelMusic();
}

void TurnCycle::blockWasHit() { blockWasHitLastCheck_ = true; }

// The time stamp is what turnDidComplete() measures the settle time from, so each further block
// destroyed pushes the end of the turn back.
void TurnCycle::blockWasDestroyed() { lastBlockDestroyedTime_ = Time::time(); }

// Leaves the turn alone when a retry is pending or balls are still out, since either will end it
// anyway. Several blocks destroyed at once therefore lead to one delayed end of turn.
void TurnCycle::endTurnOutsideAThrow() {
  const BallLauncher* launcher = director_.characterBallLauncher();
  if (delayedTurnDidComplete_ || (launcher && launcher->waitingForBalls())) return;
  // Destroyed outside a throw (a powerup): the turn still has to end to bring rows or the victory.
  DragInput::tryEnableDragInput(false);
  delayedTurnDidComplete_ = AnimationHelper::playAfterDelay(&director_, kSettleTime, [this] {
    delayedTurnDidComplete_.reset();
    // The level may have been won or left during the wait, so its state is read again here.
    if (!director_.levelIsComplete) turnDidComplete(0, false);
  });
}

}  // namespace carom
