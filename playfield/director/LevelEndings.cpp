/*
 * Takes a level to its end as a win, a loss or a quit, and keeps the streaks, stars and continues
 * that go with it. A win runs as a chain of delayed steps on the director: levelCompleted,
 * playEndOfLevelVictory, victoryWait, then levelSuccess, which a skip tap can reach sooner. A
 * death opens the continue panel or goes straight to levelWasNotContinued, and a quit goes through
 * forceLevelEnd. The director's levelIsComplete flag turns away a second win or a loss once the
 * level is decided, and successReported_ does the same for the reward.
 */
#include "playfield/director/LevelEndings.h"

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
#include "playfield/character/CharacterAnimator.h"
#include "playfield/director/LevelSession.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/GameScreens.h"
#include "playfield/director/services/MapAndEvents.h"
#include "playfield/director/services/OnlineServices.h"
#include "playfield/director/services/PlayerEconomy.h"
#include "playfield/director/services/PlayfieldSound.h"
#include "playfield/docblock/DocBlockController.h"
#include "playfield/docblock/DocBlockEndOfLevel.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

constexpr float kVictoryDelay = 0.15f;
constexpr float kVictoryWaitDelay = 2.5f;
constexpr float kCelebrationDelay = 1.5f;


// The win, loss and quit reports share this event and differ in the result letter: "W", "L" and
// "X". Only the win passes its stars; the other two pass 0.
void sendLevelConclude(int levelNumber, const char* result, int score, int stars, const std::string& revision,
                       const std::string& map) {
  OnlineServices::current().logEventLevelConclude(levelNumber, result, score, stars, revision, map);
}

void clearPanelsToMain() {
  if (findObjectOfType<MenuController>() != nullptr) MenuController::clearToMain();
}

}  // namespace

// Sets levelIsComplete before anything else, so a second call, or a death reported after the win,
// returns at its own check. The rewards are not given here but at the end of the chain, in
// levelSuccess.
void LevelEndings::levelCompleted() {
  if (director_.levelIsComplete) return;
  director_.levelIsComplete = true;
  // The bonuses raise the turn's multiplier, so they must come before the transfer below, which
  // multiplies the turn score by it. They also come before the end message, which marks a message
  // as showing and would make checkForBonuses return early.
  director_.scoring().checkForBonuses(false, director_.turns().lowBlocks(), session_.isTutorialLevel);
  if (session_.isTutorialLevel) {
    playEndOfTutorialEffect();
  } else {
    // The animation may finish after the director is gone, so the callback asks the Ref first and
    // only then touches this object, which is a part of the director.
    const Ref<PlaytimeOverseer> self(&director_);
    GameScreens::current().playObjectiveCompleteAnimation([self, this] {
      if (self.get() != nullptr) playEndOfLevelEffect();
    });
  }
  DragInput::tryEnableDragInput(false);
  GameScreens::current().showGameButtons(false);
  // Banks the last turn at once and cancels a delayed transfer that may still be waiting, so the
  // turn enters the level score a single time.
  director_.scoring().transferAndResetTurnScoresNow();
  AnimationHelper::playAfterDelay(&director_, kVictoryDelay, [this] { playEndOfLevelVictory(); });
  NotificationServer::instance().postNotification("TurnOnAdditionalCompletedLevelEffects");
  // A mismatch is logged but changes nothing: the level still ends as won.
  if (session_.objectiveCurrentCount != session_.objectiveTotalCount) {
    KDebug::LogError(
        "[PlaytimeOverseer] Level " + (session_.theLevel ? session_.theLevel->levelID : std::string()) +
            " finished with a objectiveCurrentCount value of '" + std::to_string(session_.objectiveCurrentCount) +
            "' not matching the objectiveTotalCount value of '" + std::to_string(session_.objectiveTotalCount) +
            ". Also director_.rowsUntilComplete = " + std::to_string(director_.rowsUntilComplete()) +
            " totalRows = " + std::to_string(session_.totalRows) + "'",
        director_.gameObject());
  }
}

void LevelEndings::playEndOfTutorialEffect() {
  director_.scoring().showLevelEndMessage("screen_clear_tutorial_bonus", false);
}

void LevelEndings::playEndOfLevelEffect() {
  director_.scoring().showLevelEndMessage("screen_clear_level_complete", true);
}

// Clears the blocks that are left and starts the celebration. The wait that leads on to
// victoryWait is kept in victoryDelay_, so that cancelVictory can stop it when the player quits.
void LevelEndings::playEndOfLevelVictory() {
  if (director_.levelBuilder()) director_.levelBuilder()->forceDestroyAllActiveBlocks();
  NotificationServer::instance().postNotification("BlockWasDestroyed");
  NotificationServer::instance().postNotification("BlockWasDestroyed");
  if (CharacterAnimator* character = director_.characterAnimator()) character->celebrateVictory();
  PlayfieldSound::current().playSoundEvent("EVENT_LevelComplete_WumbleHappy");
  // Only main map levels play the doc block's success animation, and both the controller and its
  // animation may be absent.
  if (LevelController::isMainMap(session_.levelMap)) {
    const DocBlockController* doc = director_.docBlock();
    if (DocBlockEndOfLevel* end = doc != nullptr ? doc->endOfLevelAnimation.get() : nullptr) end->showLevelSuccess();
  }
  AnimationHelper::playAfterDelay(&director_, kCelebrationDelay,
                                  [] { PlayfieldSound::current().playSoundEvent("EVENT_LevelComplete_Celebration"); });
  victoryDelay_ = AnimationHelper::playAfterDelay(&director_, kVictoryWaitDelay, [this] {
    // The handle is emptied as the wait fires, so cancelVictory does not try to stop a routine
    // that has already run.
    victoryDelay_.reset();
    victoryWait();
  });
}

// Which handle is set depends on how far the victory has come, and either may be empty. Set ones
// are stopped and then emptied, so a second call does nothing.
void LevelEndings::cancelVictory() {
  for (AnimationHelper::Handle* pending : {&victoryDelay_, &successWait_}) {
    if (*pending) director_.stopRoutine(**pending);
    pending->reset();
  }
}

// Opens two ways to levelSuccess: a tap on the skip receiver or the end of endOfLevelSequenceTime.
// An earlier wait is stopped first, so no more than one timer runs.
void LevelEndings::victoryWait() {
  if (successWait_) director_.stopRoutine(*successWait_);
  const Ref<PlaytimeOverseer> self(&director_);
  GameScreens::current().showGameOverSkipReceiver([self] {
    if (PlaytimeOverseer* overseer = self.get()) overseer->endings().levelSuccess();
  });
  successWait_ = AnimationHelper::playAfterDelay(&director_, director_.endOfLevelSequenceTime, [this] {
    successWait_.reset();
    levelSuccess();
  });
}

void LevelEndings::levelSuccess() {
  // When the skip tap comes first the timer is still running and is stopped here; when the timer
  // comes first it has already emptied the handle.
  if (successWait_) {
    director_.stopRoutine(*successWait_);
    successWait_.reset();
  }
  // A skip tap and the wait may both arrive; the level is rewarded once.
  if (successReported_ || !session_.theLevel) return;
  // Set before the calls below, so a call that arrives while they run is turned away too.
  // levelDidReset clears it for the next level.
  successReported_ = true;
  lastLevelWon_ = true;
  NotificationServer::instance().postNotification("turnDidComplete");
  PlayerEconomy::current().addLife();
  // Comes before LevelDidEnd and the success screen, so whoever reads the stars or streaks from
  // then on gets this level's values.
  reportLevelSuccess();
  DifficultyController::levelWasCompleted();
  MapAndEvents::current().switchToMapMain();
  GameScreens::current().enableBottomButtons(false);
  OnlineServices::current().gameDidEnd();
  NotificationServer::instance().postNotification("ProceduralLevelCompleted");
  NotificationServer::instance().postNotification("LevelDidEnd");
  GameScreens::current().showGameSuccess(MapAndEvents::current().isDailySeededLevel(*session_.theLevel), true);
}

// Works out the stars, pays them into the wallet and then records the result in the catalogue. A
// daily level pays no stars, a three-stage level pays a configured reward, and other levels pay
// the gain over earlier plays: 3 stars now against 1 before pays 2, while 2 against 3 gives -1 and
// pays nothing.
void LevelEndings::reportLevelSuccess() {
  MapAndEvents& events = MapAndEvents::current();
  LevelController* catalogue = LevelController::instance();
  starsEarnedThisLevel_ = 0;
  int stars = LevelController::starsForScoreOnLevel(*session_.theLevel, director_.scoring().scoreThisLevel(), true);
  // Read before the catalogue is told of this result below, so the number still stands for the
  // earlier plays. Without a catalogue it is 0, and the full star count is paid.
  starsPreviouslyEarnedThisLevel_ =
      catalogue ? catalogue->totalStarsEarnedOnLevel(session_.levelNumber, session_.levelMap) : 0;
  const bool threeStage = events.isThreeStageLevel(session_.levelMap);
  if (threeStage) {
    starsEarnedThisLevel_ = stars;
  } else if (events.isDailyChallengeLevel(session_.levelMap) || events.isDailySeededLevel(*session_.theLevel)) {
    starsEarnedThisLevel_ = 0;
  } else {
    starsEarnedThisLevel_ = stars - starsPreviouslyEarnedThisLevel_;
  }
  if (threeStage) {
    // The wallet gets nothing until the progress has reached 2. From then on the configured reward
    // takes the place of the level's own star count.
    if (events.threeStageProgress() >= 2) {
      starsEarnedThisLevel_ = EnvironmentController::instance().intForKey("three stage event star reward", 0);
      director_.wallet().awardStars(starsEarnedThisLevel_, "threeStageEvent");
    }
  } else if (starsEarnedThisLevel_ > 0) {
    director_.wallet().awardStars(starsEarnedThisLevel_, "level");
  }
  if (catalogue) catalogue->levelWasCompleted(session_.theLevel, director_.scoring().scoreThisLevel());
  // Reports the full star rating rather than the stars paid, so a replay that gains nothing still
  // reports its rating.
  sendLevelConclude(session_.levelNumber, "W", director_.scoring().scoreThisLevel(), stars, session_.levelRevision,
                    session_.levelMap);
  if (GameStateController::itemIsLocked(GameStateLocks::firstLevelTutorialComplete))
    GameStateController::unlockItem(GameStateLocks::firstLevelTutorialComplete);
  // A tutorial win leaves both streaks alone; reportLevelFail and reportLevelExit make no such
  // exception.
  if (!session_.isTutorialLevel) {
    ++winStreak_;
    loseStreak_ = 0;
  }
}

// Banks the turn's score and then asks whether a continue may be offered. With an offer
// levelIsComplete stays false, so the level is still open for continueGame or levelWasNotContinued
// to decide. Without one the level is lost at once and the hearts are checked.
void LevelEndings::characterDiedEndLevel() {
  if (director_.levelIsComplete) return;
  NotificationServer::instance().postNotification("turnDidComplete");
  director_.scoring().transferAndResetTurnScoresNow();
  PlaytimeOverseer::showBlockNumbers(false);
  director_.turns().leaveLowBlocksMusic();
  NotificationServer::instance().postNotification("CharacterDidDie");
  if (isContinueAllowed()) {
    NotificationServer::instance().postNotification("ContinueWillShow");
    const ContinueOffer offer = configuredContinueOffer();
    // There may be no cost for this number of continues, and the panel is then given 0.
    const int cost = offer.costFor(continuesUsedThisLevel_).value_or(0);
    const bool isLastContinue = offer.isLastContinue(continuesUsedThisLevel_);
    const Ref<PlaytimeOverseer> self(&director_);
    GameScreens::current().showContinuePanel(cost, isLastContinue, [self] {
      if (PlaytimeOverseer* overseer = self.get()) overseer->levelWasNotContinued();
    });
  } else {
    levelWasNotContinued();
    PlayerEconomy::current().checkForOutOfHeartsFailure();
  }
  DifficultyController::levelWasFailed();
}

bool LevelEndings::isContinueAllowed() const {
  return configuredContinueOffer().isAllowed(session_.levelNumber, session_.levelMap, continuesUsedThisLevel_);
}

// Works on a copy: continueOffer_ keeps the costs parsed in bootstrap, while the level gate and
// the unlimited switch are read again on each call, so a configuration change counts from the next
// death.
ContinueOffer LevelEndings::configuredContinueOffer() const {
  ContinueOffer offer = continueOffer_;
  EnvironmentController& environment = EnvironmentController::instance();
  offer.availableAtLevel = environment.intForKey("continues available at level", 0);
  offer.unlimited = environment.boolForKey("unlimited continues allowed", false);
  return offer;
}

// Takes the level up again after a death. It works only while the level is undecided; once a win,
// a loss or a quit has set levelIsComplete, it logs an error and changes nothing.
void LevelEndings::continueGame() {
  if (director_.levelIsComplete) {
    KDebug::LogError("[PlaytimeOverseer] Attempted to continue a game that was already complete!",
                     director_.gameObject());
    return;
  }
  PlaytimeOverseer::showBlockNumbers(true);
  NotificationServer::instance().postNotification("LevelDidContinue");
  // Raised before the level builder gets its copy below, so the builder sees 1 after the first
  // continue. The next death looks up its cost and limit with the new count.
  ++continuesUsedThisLevel_;
  // The board's shuffle goes easier on the rows after a continue.
  if (director_.levelBuilder()) director_.levelBuilder()->continuesUsedThisLevel = continuesUsedThisLevel_;
  // The character walks back in with its line of balls, cheering.
  if (CharacterAnimator* character = director_.characterAnimator()) {
    character->reset(true, false);
    character->restoreBallsOnContinue();
  }
  clearPanelsToMain();
  director_.turns().removeRows(kContinueRowsRemoved);
  NotificationServer::instance().postNotification("SwapFrameSortingLayer", std::string("Frames"));
  PlayfieldSound::current().playSoundEvent("UI_Game_Rewind");
}

// The flag is checked and set before the loss is reported, so a late call from the continue panel
// cannot add a second loss to the streak.
void LevelEndings::levelWasNotContinued() {
  if (director_.levelIsComplete) return;
  director_.levelIsComplete = true;
  lastLevelWon_ = false;
  reportLevelFail();
  OnlineServices::current().gameDidEnd();
  GameScreens::current().showGameOver();
  NotificationServer::instance().postNotification("LevelDidEnd");
}

// Reports 0 stars whatever the score was, then moves the streaks: 4 wins in a row drop to 0, and a
// lose streak of 1 becomes 2.
void LevelEndings::reportLevelFail() {
  sendLevelConclude(session_.levelNumber, "L", director_.scoring().scoreThisLevel(), 0, session_.levelRevision,
                    session_.levelMap);
  OnlineServices::current().setPlayerHasFailedAtLeastOneLevel();
  winStreak_ = 0;
  ++loseStreak_;
}

// Ends the level as a quit whether or not levelIsComplete is already set, which is how a quit
// during the victory gets through. The session is read as far down as reportLevelExit, so
// cleanUpAfterLevelClose has to stay last.
void LevelEndings::forceLevelEnd() {
  // A quit during the victory ends the level as a quit; the level ends once.
  cancelVictory();
  director_.levelIsComplete = true;
  lastLevelWon_ = false;
  if (BallLauncher* launcher = director_.characterBallLauncher()) launcher->pullBackAllBallsImmediately();
  DragInput::tryEnableDragInput(false);
  director_.scoring().transferAndResetTurnScoresNow();
  PlayerEconomy::current().checkForOutOfHeartsFailure();
  director_.turns().leaveLowBlocksMusic();
  MapAndEvents& events = MapAndEvents::current();
  if (session_.theLevel && events.isInsideSpecialEvent(*session_.theLevel)) PlayfieldSound::current().stopAmbient();
  const MapAndEvents::EventType event = events.currentEventType();
  // Quitting a three-stage event loses the stages already won: its progress is reset before the
  // event is unloaded.
  if (event != MapAndEvents::EventType::none && event != MapAndEvents::EventType::map) {
    if (events.isThreeStageLevel(session_.levelMap)) events.resetThreeStageEventLevelProgress();
    events.unloadActiveEvent();
  }
  events.switchToMapMain();
  clearPanelsToMain();
  NotificationServer::instance().postNotification("LevelDidEnd");
  reportLevelExit();
  director_.cleanUpAfterLevelClose();
}

// A quit can come with no level loaded and then reports level number 0. It counts like a loss in
// both streaks.
void LevelEndings::reportLevelExit() {
  sendLevelConclude(session_.theLevel ? session_.levelNumber : 0, "X", director_.scoring().scoreThisLevel(), 0,
                    session_.levelRevision, session_.levelMap);
  winStreak_ = 0;
  ++loseStreak_;
}

void LevelEndings::bootstrap(const std::string& continueCosts) {
  winStreak_ = 0;
  loseStreak_ = 0;
  continueOffer_.costs = ContinueOffer::parseCosts(continueCosts);
}

// Clearing successReported_ lets levelSuccess reward the new level. The streaks carry over, and
// the stars of earlier plays are left alone because reportLevelSuccess reads them afresh.
void LevelEndings::levelDidReset() {
  starsEarnedThisLevel_ = 0;
  successReported_ = false;
}

void LevelEndings::resetStarsEarned() {
  starsEarnedThisLevel_ = 0;
  starsPreviouslyEarnedThisLevel_ = 0;
}

}  // namespace carom
