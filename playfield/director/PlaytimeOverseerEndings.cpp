// How a level ends: the victory, the death with its continue offer, game over and quit.
#include <string>

#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/state/GameStateController.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelController.h"
#include "levels/difficulty/DifficultyController.h"
#include "platform/core/Objects.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/GameScreens.h"
#include "playfield/director/services/MapAndEvents.h"
#include "playfield/director/services/OnlineServices.h"
#include "playfield/director/services/PlayerEconomy.h"
#include "playfield/director/services/PlayfieldSound.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

// Both later waits start inside playEndOfLevelVictory(), which itself starts kVictoryDelay after
// levelCompleted(). Counted from levelCompleted(), the celebration sound comes at 0.15 + 1.5 =
// 1.65 seconds and victoryWait() at 0.15 + 2.5 = 2.65 seconds.
constexpr float kVictoryDelay = 0.15f;
constexpr float kVictoryWaitDelay = 2.5f;
constexpr float kCelebrationDelay = 1.5f;

NotificationServer& notifications() { return NotificationServer::instance(); }

void sendLevelConclude(int levelNumber, const char* result, int score, int stars, const std::string& revision,
                       const std::string& map) {
  OnlineServices::current().logEventLevelConclude(levelNumber, result, score, stars, revision, map);
}

// clearToMain() is static and needs no instance to be called, so the search is what keeps it from
// running in a scene without a MenuController.
void clearPanelsToMain() {
  if (findObjectOfType<MenuController>() != nullptr) MenuController::clearToMain();
}

}  // namespace

// Starts the victory and returns; the reward comes later through playEndOfLevelVictory(),
// victoryWait() and levelSuccess(). The flag goes up first, so a second call, or a death reported
// while the victory plays, returns at once. continueGame() also refuses from here on.
void PlaytimeOverseer::levelCompleted() {
  if (levelIsComplete) return;
  levelIsComplete = true;
  scoring_.checkForBonuses(false, lowBlocks_, isTutorialLevel_);
  if (isTutorialLevel_) {
    playEndOfTutorialEffect();
  } else {
    // The animation calls back at a time this class does not control, so the callback holds a Ref
    // and does nothing if the director is gone by then.
    const Ref<PlaytimeOverseer> self(this);
    GameScreens::current().playObjectiveCompleteAnimation([self] {
      if (PlaytimeOverseer* overseer = self.get()) overseer->playEndOfLevelEffect();
    });
  }
  DragInput::tryEnableDragInput(false);
  GameScreens::current().showGameButtons(false);
  // Turn scores are settled here, before reportLevelSuccess() reads scoreThisLevel() for the stars
  // and the level report.
  scoring_.transferAndResetTurnScoresNow();
  AnimationHelper::playAfterDelay(this, kVictoryDelay, [this] { playEndOfLevelVictory(); });
  notifications().postNotification("TurnOnAdditionalCompletedLevelEffects");
  // A count that does not match is logged and nothing more: the victory already under way carries
  // on.
  if (objectiveCurrentCount_ != objectiveTotalCount_) {
    KDebug::LogError("[PlaytimeOverseer] Level " + (theLevel_ ? theLevel_->levelID : std::string()) +
                         " finished with a objectiveCurrentCount value of '" + std::to_string(objectiveCurrentCount_) +
                         "' not matching the objectiveTotalCount value of '" + std::to_string(objectiveTotalCount_) +
                         ". Also rowsUntilComplete = " + std::to_string(rowsUntilComplete()) +
                         " totalRows = " + std::to_string(totalRows_) + "'",
                     gameObject());
  }
}

void PlaytimeOverseer::playEndOfTutorialEffect() { scoring_.showLevelEndMessage("screen_clear_tutorial_bonus", false); }

void PlaytimeOverseer::playEndOfLevelEffect() { scoring_.showLevelEndMessage("screen_clear_level_complete", true); }

void PlaytimeOverseer::playEndOfLevelVictory() {
  if (levelBuilder_) levelBuilder_->forceDestroyAllActiveBlocks();
  notifications().postNotification("BlockWasDestroyed");
  notifications().postNotification("BlockWasDestroyed");
  PlayfieldSound::current().playSoundEvent("EVENT_LevelComplete_WumbleHappy");
  AnimationHelper::playAfterDelay(this, kCelebrationDelay,
                                  [] { PlayfieldSound::current().playSoundEvent("EVENT_LevelComplete_Celebration"); });
  // The handle is kept so that cancelVictory() can stop this wait. The callback empties it before
  // calling victoryWait(), so a finished wait is not taken for a pending one.
  victoryDelay_ = AnimationHelper::playAfterDelay(this, kVictoryWaitDelay, [this] {
    victoryDelay_.reset();
    victoryWait();
  });
}

// Stops whichever of the two waits is pending, the one before victoryWait() or the one before
// levelSuccess(). Empty handles are passed over, so the call also suits a level that was not being
// won.
void PlaytimeOverseer::cancelVictory() {
  for (AnimationHelper::Handle* pending : {&victoryDelay_, &successWait_}) {
    if (*pending) stopRoutine(**pending);
    pending->reset();
  }
}

// Gives the player two ways on to levelSuccess(): a tap on the skip receiver, or
// endOfLevelSequenceTime running out. A wait left from an earlier call is stopped first so that
// two timers do not run side by side.
void PlaytimeOverseer::victoryWait() {
  if (successWait_) stopRoutine(*successWait_);
  const Ref<PlaytimeOverseer> self(this);
  GameScreens::current().showGameOverSkipReceiver([self] {
    if (PlaytimeOverseer* overseer = self.get()) overseer->levelSuccess();
  });
  successWait_ = AnimationHelper::playAfterDelay(this, endOfLevelSequenceTime, [this] {
    successWait_.reset();
    levelSuccess();
  });
}

// Called by the skip tap or by the timer. A tap stops the pending timer; the timer's own callback
// has already emptied the handle, so the routine does not stop itself. Rewards and reports come
// before the switch to the map and the success screen.
void PlaytimeOverseer::levelSuccess() {
  if (successWait_) {
    stopRoutine(*successWait_);
    successWait_.reset();
  }
  // A skip tap and the wait may both arrive; the level is rewarded once.
  if (successReported_ || !theLevel_) return;
  successReported_ = true;
  lastLevelWon_ = true;
  notifications().postNotification("turnDidComplete");
  PlayerEconomy::current().addLife();
  reportLevelSuccess();
  DifficultyController::levelWasCompleted();
  MapAndEvents::current().switchToMapMain();
  GameScreens::current().enableBottomButtons(false);
  OnlineServices::current().gameDidEnd();
  notifications().postNotification("ProceduralLevelCompleted");
  notifications().postNotification("LevelDidEnd");
  GameScreens::current().showGameSuccess(MapAndEvents::current().isDailySeededLevel(*theLevel_), true);
}

// Works out the stars for this win, pays them, records the win and updates the streaks. It
// dereferences theLevel_ without a check, which levelSuccess() has made before calling.
void PlaytimeOverseer::reportLevelSuccess() {
  MapAndEvents& events = MapAndEvents::current();
  LevelController* catalogue = LevelController::instance();
  starsEarnedThisLevel_ = 0;
  int stars = LevelController::starsForScoreOnLevel(*theLevel_, scoring_.scoreThisLevel(), true);
  // Read before levelWasCompleted() hands the new score to the catalogue; asked afterwards, the
  // earlier total could already include this win. Without a catalogue the level counts as having
  // no stars yet.
  starsPreviouslyEarnedThisLevel_ = catalogue ? catalogue->totalStarsEarnedOnLevel(levelNumber_, levelMap_) : 0;
  const bool threeStage = events.isThreeStageLevel(levelMap_);
  if (threeStage) {
    starsEarnedThisLevel_ = stars;
  } else if (events.isDailyChallengeLevel(levelMap_) || events.isDailySeededLevel(*theLevel_)) {
    starsEarnedThisLevel_ = 0;
  } else {
    // Just the improvement is paid. Three stars on a level that had two gives 3 - 2 = 1; two stars
    // on a level that had three gives -1, which the check for a positive number below leaves
    // unpaid.
    starsEarnedThisLevel_ = stars - starsPreviouslyEarnedThisLevel_;
  }
  if (threeStage) {
    // A three-stage level pays no stars of its own while progress is 0 or 1. From 2 on, the
    // configured reward replaces the stars from the score, both in the wallet and in
    // starsEarnedThisLevel_.
    if (events.threeStageProgress() >= 2) {
      starsEarnedThisLevel_ = EnvironmentController::instance().intForKey("three stage event star reward", 0);
      wallet_.awardStars(starsEarnedThisLevel_, "threeStageEvent");
    }
  } else if (starsEarnedThisLevel_ > 0) {
    wallet_.awardStars(starsEarnedThisLevel_, "level");
  }
  if (catalogue) catalogue->levelWasCompleted(theLevel_, scoring_.scoreThisLevel());
  sendLevelConclude(levelNumber_, "W", scoring_.scoreThisLevel(), stars, levelRevision_, levelMap_);
  if (GameStateController::itemIsLocked(GameStateLocks::firstLevelTutorialComplete))
    GameStateController::unlockItem(GameStateLocks::firstLevelTutorialComplete);
  // A tutorial win leaves both streaks as they were.
  if (!isTutorialLevel_) {
    ++winStreak_;
    loseStreak_ = 0;
  }
}

// Ends the turn after a death and either offers a continue or closes the level as lost.
// levelIsComplete stays false while the offer is up, because continueGame() and
// levelWasNotContinued() both return early once it is set.
void PlaytimeOverseer::characterDiedEndLevel() {
  if (levelIsComplete) return;
  notifications().postNotification("turnDidComplete");
  scoring_.transferAndResetTurnScoresNow();
  showBlockNumbers(false);
  if (playingLowBlocksMusic_) returnToLevelMusic();
  notifications().postNotification("CharacterDidDie");
  if (isContinueAllowed()) {
    notifications().postNotification("ContinueWillShow");
    const ContinueOffer offer = configuredContinueOffer();
    // An offer with no cost for this many continues is shown with a cost of 0.
    const int cost = offer.costFor(continuesUsedThisLevel_).value_or(0);
    const bool isLastContinue = offer.isLastContinue(continuesUsedThisLevel_);
    const Ref<PlaytimeOverseer> self(this);
    GameScreens::current().showContinuePanel(cost, isLastContinue, [self] {
      if (PlaytimeOverseer* overseer = self.get()) overseer->levelWasNotContinued();
    });
  } else {
    levelWasNotContinued();
    PlayerEconomy::current().checkForOutOfHeartsFailure();
  }
  // Reached on both branches, so the difficulty controller hears of a death even when the player
  // goes on to continue.
  DifficultyController::levelWasFailed();
}

bool PlaytimeOverseer::isContinueAllowed() const {
  return configuredContinueOffer().isAllowed(levelNumber_, levelMap_, continuesUsedThisLevel_);
}

// Works on a copy of continueOffer_, so the stored offer keeps its own values. The environment is
// read on each call, and a missing key gives level 0 and no unlimited continues.
ContinueOffer PlaytimeOverseer::configuredContinueOffer() const {
  ContinueOffer offer = continueOffer_;
  EnvironmentController& environment = EnvironmentController::instance();
  offer.availableAtLevel = environment.intForKey("continues available at level", 0);
  offer.unlimited = environment.boolForKey("unlimited continues allowed", false);
  return offer;
}

// Resumes a level after a death. The rows move back over later frames, so this returns, and the
// rewind sound is requested, before removeRows() has finished its chain.
void PlaytimeOverseer::continueGame() {
  if (levelIsComplete) {
    KDebug::LogError("[PlaytimeOverseer] Attempted to continue a game that was already complete!", gameObject());
    return;
  }
  showBlockNumbers(true);
  notifications().postNotification("LevelDidContinue");
  // Raised before the board gets its copy and before the next death asks configuredContinueOffer()
  // for a price, so both see this continue counted.
  ++continuesUsedThisLevel_;
  // The board's shuffle goes easier on the rows after a continue.
  if (levelBuilder_) levelBuilder_->continuesUsedThisLevel = continuesUsedThisLevel_;
  clearPanelsToMain();
  removeRows(kContinueRowsRemoved);
  notifications().postNotification("SwapFrameSortingLayer", std::string("Frames"));
  PlayfieldSound::current().playSoundEvent("UI_Game_Rewind");
}

// Closes a lost level once, whether the player turned the offer down or none was made. The flag
// set here also makes a late continueGame() log an error and return.
void PlaytimeOverseer::levelWasNotContinued() {
  if (levelIsComplete) return;
  levelIsComplete = true;
  lastLevelWon_ = false;
  reportLevelFail();
  OnlineServices::current().gameDidEnd();
  GameScreens::current().showGameOver();
  notifications().postNotification("LevelDidEnd");
}

void PlaytimeOverseer::reportLevelFail() {
  sendLevelConclude(levelNumber_, "L", scoring_.scoreThisLevel(), 0, levelRevision_, levelMap_);
  OnlineServices::current().setPlayerHasFailedAtLeastOneLevel();
  winStreak_ = 0;
  ++loseStreak_;
}

// Ends the level at the player's wish, from any state, so it has no early return on
// levelIsComplete. Pending victory waits go first, or levelSuccess() could still fire after the
// player has left.
void PlaytimeOverseer::forceLevelEnd() {
  // A quit during the victory ends the level as a quit; the level ends once.
  cancelVictory();
  levelIsComplete = true;
  lastLevelWon_ = false;
  if (BallLauncher* launcher = characterBallLauncher_.get()) launcher->pullBackAllBallsImmediately();
  DragInput::tryEnableDragInput(false);
  scoring_.transferAndResetTurnScoresNow();
  PlayerEconomy::current().checkForOutOfHeartsFailure();
  if (playingLowBlocksMusic_) returnToLevelMusic();
  MapAndEvents& events = MapAndEvents::current();
  if (theLevel_ && events.isInsideSpecialEvent(*theLevel_)) PlayfieldSound::current().stopAmbient();
  const MapAndEvents::EventType event = events.currentEventType();
  // Three-stage progress is reset while the event is still active, and the event is unloaded after
  // that.
  if (event != MapAndEvents::EventType::none && event != MapAndEvents::EventType::map) {
    if (events.isThreeStageLevel(levelMap_)) events.resetThreeStageEventLevelProgress();
    events.unloadActiveEvent();
  }
  events.switchToMapMain();
  clearPanelsToMain();
  notifications().postNotification("LevelDidEnd");
  // The report reads the level, its number and the score, so it has to come before
  // cleanUpAfterLevelClose().
  reportLevelExit();
  cleanUpAfterLevelClose();
}

// A quit counts as a loss for the streaks but is sent as "X" instead of "L". With no level loaded,
// the number sent is 0.
void PlaytimeOverseer::reportLevelExit() {
  sendLevelConclude(theLevel_ ? levelNumber_ : 0, "X", scoring_.scoreThisLevel(), 0, levelRevision_, levelMap_);
  winStreak_ = 0;
  ++loseStreak_;
}

}  // namespace carom
