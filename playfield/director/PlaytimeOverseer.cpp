/*
 * Coordinates a level from boot to close: it finds the board, launcher, thrower and character in
 * the scene and hands turns, scoring, endings and interludes to its parts. After one bootstrap,
 * each level goes through gameShouldClear, which fills session_ and resets the play state, and
 * gameShouldStart, which builds and deploys the rows on the next frame. cleanUpAfterLevelClose
 * then removes what is left over. session_ is the state the steps share, and the queries at the
 * end combine it with live counts from the board. Scene objects may be missing, so their
 * references are checked before use.
 */
#include "playfield/director/PlaytimeOverseer.h"

#include <cstdint>

#include "engine/buildflags/DebugButtons.h"
#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/clock/TimeController.h"
#include "foundation/pause/ApplicationPauseController.h"
#include "levels/board/LevelObjective.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/WorldMeta.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/device/Preferences.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/balls/BombThrower.h"
#include "playfield/blocks/BlockNumberParent.h"
#include "playfield/character/CharacterAnimator.h"
#include "playfield/character/SidekickController.h"
#include "playfield/director/ObjectiveTally.h"
#include "playfield/director/services/GameScreens.h"
#include "playfield/director/services/MapAndEvents.h"
#include "playfield/director/services/OnlineServices.h"
#include "playfield/director/services/PlayerEconomy.h"
#include "playfield/director/services/PlayfieldSound.h"
#include "playfield/docblock/DocBlockController.h"
#include "playfield/powerups/SimpleAnimationMalletBlock.h"
#include "playfield/treasures/TreasureDropper.h"
#include "playfield/treasures/TreasureItem.h"
#include "ui/panels/CloseButton.h"

namespace carom {
namespace {

constexpr const char* kMostRecentLevelPlayed = "po_mrlp";

NotificationServer& notifications() { return NotificationServer::instance(); }
EnvironmentController& environment() { return EnvironmentController::instance(); }

}  // namespace

void PlaytimeOverseer::awake() {
  SingletonComponent<PlaytimeOverseer>::awake();
  scoring_.setPresentation(&presentation_);
  findReferences();
}

// Runs at awake, at boot and at each level reset. A search is made only while its reference is
// empty, so an object that enters the scene later is picked up by the next call.
void PlaytimeOverseer::findReferences() {
  if (!levelBuilder_) {
    levelBuilder_ = Ref<ProceduralLevelFactory>(gameObject()->getComponent<ProceduralLevelFactory>());
    // The ball board is built on the factory itself, so it is created only once the factory has
    // been found.
    if (ProceduralLevelFactory* factory = levelBuilder_.get()) ballBoard_.emplace(*factory);
  }
  if (!characterBallLauncher_) characterBallLauncher_ = Ref<BallLauncher>(findObjectOfType<BallLauncher>());
  // The launcher gets its way back to the director on each call, not just when it is first found;
  // onDestroy takes it away again.
  if (BallLauncher* launcher = characterBallLauncher_.get()) launcher->setDirector(this);
  if (!characterBombThrower_) characterBombThrower_ = Ref<BombThrower>(findObjectOfType<BombThrower>());
  if (!characterAnimator_) characterAnimator_ = Ref<CharacterAnimator>(findObjectOfType<CharacterAnimator>());
  if (!docBlock_) docBlock_ = Ref<DocBlockController>(findObjectOfType<DocBlockController>());
  if (!malletTrack_) malletTrack_ = Ref<SimpleAnimationMalletBlock>(findObjectOfType<SimpleAnimationMalletBlock>());
}

ProceduralLevelFactory* PlaytimeOverseer::levelBuilder() const { return levelBuilder_.get(); }

BallLauncher* PlaytimeOverseer::characterBallLauncher() const { return characterBallLauncher_.get(); }

BombThrower* PlaytimeOverseer::characterBombThrower() const { return characterBombThrower_.get(); }

CharacterAnimator* PlaytimeOverseer::characterAnimator() const { return characterAnimator_.get(); }

DocBlockController* PlaytimeOverseer::docBlock() const { return docBlock_.get(); }

bool PlaytimeOverseer::isMalletAnimationRunning() const {
  const SimpleAnimationMalletBlock* track = malletTrack_.get();
  return track != nullptr && track->isRunning();
}

bool PlaytimeOverseer::isDocBlockVisiting() const {
  const DocBlockController* doc = docBlock_.get();
  return doc != nullptr && doc->IsVisitingLevel;
}

void PlaytimeOverseer::aimAnimation() {
  if (CharacterAnimator* character = characterAnimator_.get()) {
    character->aimAnimation(true);
    character->animateFollowBalls(true);
  }
}

void PlaytimeOverseer::cancelAimAnimation() {
  // The low-block state is brought up to date first because the idle animation below is chosen
  // with it; a stale value could give the character the wrong idle.
  turns_.checkLowBlocks();
  if (CharacterAnimator* character = characterAnimator_.get()) {
    character->idleAnimation(turns_.lowBlocks());
    character->animateFollowBalls(false);
  }
}

void PlaytimeOverseer::resetFollowBalls() {
  if (CharacterAnimator* character = characterAnimator_.get()) character->animateFollowBalls(false);
}

void PlaytimeOverseer::throwAnimation() {
  if (CharacterAnimator* character = characterAnimator_.get()) character->throwAnimation();
}

BallBoard* PlaytimeOverseer::board() {
  // The ball board refers to the factory, so it is withheld while the factory reference is empty,
  // even if it was built earlier.
  return levelBuilder_ && ballBoard_ ? &*ballBoard_ : nullptr;
}

void PlaytimeOverseer::onDestroy() {
  // Everything that holds a pointer to this object has to let go here. The aim veto captured
  // `this`, and the pause list and the launcher would otherwise call into a destroyed director.
  DragInput::removeStopDragEnableFunction(this);
  ApplicationPauseController::deregisterForPauses(this);
  if (BallLauncher* launcher = characterBallLauncher_.get()) launcher->setDirector(nullptr);
}

void PlaytimeOverseer::bootstrap() {
  // A second call does nothing. The flag is set at the very end, so gameHasBooted stays false
  // until the steps below have run.
  if (hasBooted_) return;
  wallet_.loadState();
  findReferences();
  transform()->setPosition({0.0f, 0.0f, 0.0f});
  registerAimVeto();
  DragInput::tryEnableDragInput(false);
  showBlockNumbers(false);
  if (BallLauncher* launcher = characterBallLauncher_.get()) {
    launcher->bootstrap();
    // The launcher stays off between boot and the first level; resetLevel switches it on.
    launcher->setEnabled(false);
  }
  ApplicationPauseController::registerForPauses(this);
  PlayfieldSound::current().activateMusicEventQueue();
  OnlineServices::current().bootLeaderboards();
  // Read as text: the key store keeps a list it has parsed even after the key changes.
  endings_.bootstrap(environment().stringForKey("continue costs"));
  hasBooted_ = true;
}

bool PlaytimeOverseer::gameHasBooted() {
  const PlaytimeOverseer* overseer = findObjectOfType<PlaytimeOverseer>();
  return overseer != nullptr && overseer->hasBooted_;
}

bool PlaytimeOverseer::gameShouldClear(int number, std::string revision, std::string mapID) {
  LevelController* catalogue = LevelController::instance();
  // The lookup comes before anything is stored or moved, so an unknown level leaves the previous
  // session as it was and the arguments are still whole for the error message.
  std::shared_ptr<LevelMeta> found = catalogue ? catalogue->levelWithNumber(number, revision, mapID) : nullptr;
  if (!found) {
    KDebug::LogError("[PlaytimeOverseer] No level " + LevelMeta::compoundLevelID(number, revision, mapID) +
                         " in the catalogue; the level does not start",
                     gameObject());
    return false;
  }
  session_.levelNumber = number;
  session_.levelRevision = std::move(revision);
  session_.levelMap = std::move(mapID);
  session_.theLevel = std::move(found);
  resetNumberedLevel();
  scoring_.resetScreenClear();
  return true;
}

void PlaytimeOverseer::resetNumberedLevel() {
  // The ID is taken before an event copy can replace theLevel below, so the log and the stored
  // preference name the level as the catalogue has it.
  const std::string compoundID = session_.theLevel->compoundLevelID();
  KDebug::LogOrange("LOAD LEVEL " + compoundID);
  if (std::shared_ptr<WorldMeta> eventWorld = MapAndEvents::current().currentEventWorld()) {
    // This play takes the event's world; the catalogue's record keeps its own for after the event.
    auto eventPlay = std::make_shared<LevelMeta>(*session_.theLevel);
    eventPlay->world = std::move(eventWorld);
    session_.theLevel = std::move(eventPlay);
  }
  Preferences::device().setString(kMostRecentLevelPlayed, compoundID);
  GameScreens::current().setLevelNumber(session_.levelNumber, session_.levelRevision, session_.levelMap);
  if (ProceduralLevelFactory* board = levelBuilder_.get()) {
    // The dimensions are handed over before the board's reset, so that the reset already works
    // with the director's current size.
    board->rowsInPlayfield = rowsInPlayfield;
    board->columnCount = columnCount;
    board->resetLevel(*session_.theLevel);
  }
  // Bound only now, because the event branch above may have replaced the object theLevel points
  // to.
  const LevelMeta& level = *session_.theLevel;
  session_.isTutorialLevel = false;
  // The level is measured up to its last star: the rows needed for the highest star count become
  // the total from which rowsUntilComplete subtracts.
  session_.totalRows = level.rowsToStar(LevelController::maxStarsForLevel(level));
  session_.startRowAdvance = level.startRowAdvance;
  session_.rowAdvance = level.rowAdvance;
  session_.startBallCount = level.startingBallCount;
  resetLevel();
}

void PlaytimeOverseer::registerAimVeto() {
  // Once per owner; the aim input may come into the scene after the boot, so each level asks again.
  DragInput::addStopDragEnableFunction(this, [this] { return isPlaytimeOverseerStoppingDragInputEnable(); });
}

// Clears the play state without building rows, which is left to startLevel. It stops what the last
// level left running, refreshes the references, resets the parts and counters and then informs the
// displays. session_ must be filled beforehand, since the ball count and the objective are read
// from it.
void PlaytimeOverseer::resetLevel() {
  // A settle wait or a row move of the last level must not reach into this one.
  turns_.cancelDelayedTurnDidComplete();
  turns_.stopRowTween();
  endings_.cancelVictory();
  findReferences();
  registerAimVeto();
  showBlockNumbers(true);
  if (CharacterAnimator* character = characterAnimator_.get()) {
    character->reset(true, true);
    character->removeAllOutfits();
  }
  if (BallLauncher* launcher = characterBallLauncher_.get()) {
    launcher->resetLevel(session_.startBallCount);
    // Both bootstrap and cleanUpAfterLevelClose leave the launcher disabled, so each level has to
    // enable it again.
    launcher->setEnabled(true);
  }
  if (BombThrower* thrower = characterBombThrower_.get()) {
    thrower->show(false);
    thrower->reset();
  }
  endings_.levelDidReset();
  if (TreasureDropper* dropper = TreasureDropper::instance()) dropper->reset();
  sinkholes_.clear();
  ballsLaunchedThisLevel = 0;
  ballsCollectedThisLevel = 0;
  bombBlocksDestroyedThisLevel = 0;
  session_.objectiveCurrentCount = 0;
  // For a clear-all level this is only a first value; startLevel replaces it with a count taken
  // from the built rows.
  session_.objectiveTotalCount = session_.theLevel ? session_.theLevel->objectiveCount : 0;
  isGameplayPaused_ = false;
  hasBounceVision_ = false;
  turns_.levelDidReset();
  scoring_.levelDidReset(levelBuilder_ ? levelBuilder_->clearedSolidRowCount() : 0);
  notifications().postNotification("LowBlocksStateUpdated", false);
  levelIsComplete = false;
  endings_.resetContinues();
  if (levelBuilder_) levelBuilder_->continuesUsedThisLevel = 0;
  notifications().postNotification("ScoreCountDidChange", 0);
  notifications().postNotification("LoadoutCountDidChange");
  playMusicAndAmbientForCurrentLevel();
  showSidekick();
  if (DocBlockController* doc = docBlock_.get()) doc->PrepareVisits(session_.theLevel.get());
  // Posted last, so listeners that read the director find the new level's state in place.
  notifications().postNotification("LevelDidReset");
}

void PlaytimeOverseer::collectMegascope() {
  // Set before the posts, so that listeners asking for the mode find the new value. It lasts until
  // the next resetLevel.
  hasBounceVision_ = true;
  notifications().postNotification("ArrowModeDidChange");
  notifications().postNotification("LoadoutCountDidChange");
  if (CharacterAnimator* character = characterAnimator()) character->equipSunglassesAnimation();
}

void PlaytimeOverseer::showSidekick() {
  if (!sidekick_) sidekick_ = Ref<SidekickController>(findObjectOfType<SidekickController>(true));
  SidekickController* sidekick = sidekick_.get();
  if (sidekick == nullptr) return;
  sidekick->gameObject()->setActive(enableSidekick);
  sidekick->switchMode(SidekickMode::idle);
}

void PlaytimeOverseer::gameShouldStart() {
  if (!session_.theLevel) {
    KDebug::LogError("[PlaytimeOverseer] gameShouldStart() without a cleared level", gameObject());
    return;
  }
  // The start waits for the next frame, so the notice to the online services below goes out before
  // the level's own start. session_ must still hold the cleared level by then, because startLevel
  // uses theLevel without a check.
  AnimationHelper::playOnNextFrame(this, [this] { startLevel(); });
  OnlineServices::current().gameDidStart(session_.levelNumber, LevelController::isMainMap(session_.levelMap));
}

void PlaytimeOverseer::startLevel() {
  // The life is taken at the start, not when the level is cleared for play, so a level that was
  // prepared but never started costs none.
  PlayerEconomy::current().removeLife();
  interludes_.levelWillStart(session_.theLevel.get());
  OnlineServices::current().logEventLevelStart(session_.levelNumber, session_.levelRevision, session_.levelMap);
  turns_.resetTurn(0);
  buildAllRows();
  // This count needs the rows that buildAllRows has just made. With 10 solid blocks, one of them a
  // jelly holding another solid block, the total becomes 11.
  if (session_.theLevel->objectiveMode == LevelObjectiveMode::clearAll && levelBuilder_) {
    session_.objectiveTotalCount = ObjectiveTally::clearAllTotal(levelBuilder_->allBlocksToCome());
    notifications().postNotification("ObjectiveCurrentCountChanged", session_.objectiveCurrentCount);
  }
  if (levelBuilder_ && DebugButtons::areOn()) levelBuilder_->checkForDoubleUpBlocks();
  notifications().postNotification("SwapFrameSortingLayer", std::string("Frames"));
  turns_.deployRows(session_.startRowAdvance);
  scoring_.levelDidStart();
}

void PlaytimeOverseer::buildAllRows() {
  if (!levelBuilder_) return;
  if (MapAndEvents::current().isDailySeededLevel(*session_.theLevel)) {
    // The day's number is the seed, so each start on the same day passes the same seed. Other
    // levels use the overload without one.
    levelBuilder_->buildAllRows(static_cast<std::uint64_t>(TimeController::GetTodayInt()));
    return;
  }
  levelBuilder_->buildAllRows();
}

void PlaytimeOverseer::pauseGamePlay(bool paused) {
  isGameplayPaused_ = paused;
  // Ending a pause only asks for aiming to come back; the veto from registerAimVeto can still
  // refuse it, for example while the turn waits on balls.
  DragInput::tryEnableDragInput(!paused);
  if (BallLauncher* launcher = characterBallLauncher_.get()) launcher->pauseLaunch(paused);
  notifications().postNotification("GameplayShouldPause", paused);
}

void PlaytimeOverseer::update() {
  // The tick is skipped during a pause, so the time of falling treasure does not run on while play
  // stands still.
  if (!isGameplayPaused_) turns_.tickFallingTreasure(Time::deltaTime());
}

void PlaytimeOverseer::prepareForPause() {
  // A player who leaves mid-level comes back to the pause panel, not to a running throw.
  if (!session_.isTutorialLevel && session_.theLevel) CloseButton::androidAppPause();
  // The wallet is saved in tutorial levels and without a level too; the condition above concerns
  // only the pause panel.
  wallet_.saveState();
}

void PlaytimeOverseer::appDidReturnFromPause() { OnlineServices::current().grantPendingRateReward(); }

void PlaytimeOverseer::cleanUpAfterLevelClose() {
  if (levelBuilder_) levelBuilder_->resetFactory();
  // Treasure still falling belongs to the level that closed; landing later it would pay into the next.
  for (TreasureItem* treasure : findObjectsOfType<TreasureItem>(true)) destroy(treasure->gameObject());
  GameScreens::current().cleanupClearMessage();
  GameScreens::current().resetCompletionAnimator();
  if (BallLauncher* launcher = characterBallLauncher_.get()) {
    // The balls are brought back and the victory is cleaned up first; the launcher is disabled
    // last and stays off until the next resetLevel.
    launcher->pullBackAllBallsImmediately();
    launcher->cleanUpVictory();
    launcher->setEnabled(false);
  }
}

void PlaytimeOverseer::playMusicAndAmbientForCurrentLevel() {
  // A tutorial level leaves whatever is playing untouched.
  if (session_.isTutorialLevel) return;
  PlayfieldSound& sound = PlayfieldSound::current();
  const WorldMeta* world = session_.theLevel ? session_.theLevel->world.get() : nullptr;
  if (!session_.theLevel) {
    sound.crossfadeMusic("");
    sound.stopAmbient();
    return;
  }
  // Both configuration switches count as off when their key is missing, and a level without a
  // world is treated as if they were off.
  const bool music = environment().boolForKey("play world music in level", false);
  sound.crossfadeMusic(music && world ? world->musicSoundEvent : std::string());
  // The old ambient stops in each case, so a level whose ambient is switched off does not keep the
  // sound of the one before.
  sound.stopAmbient();
  if (environment().boolForKey("play world ambient in level", false) && world) sound.playAmbient(world->ambientSoundEvent);
}

// The first deployment is changed as well, because startLevel deploys startRowAdvance rows. A call
// has to come after gameShouldClear, which sets both values from the level, and before the start
// to affect those first rows.
void PlaytimeOverseer::forceRowAdvance(int newRowAdvance) {
  session_.rowAdvance = newRowAdvance;
  session_.startRowAdvance = newRowAdvance;
}

void PlaytimeOverseer::moveMagnetIn(float delay) { GameScreens::current().moveMagnetIn(delay); }
void PlaytimeOverseer::moveMagnetOut() { GameScreens::current().moveMagnetOut(0.0f); }
void PlaytimeOverseer::moveGameButtonsIn(float delay) { GameScreens::current().moveGameButtonsIn(delay); }
void PlaytimeOverseer::moveGameButtonsOut(float delay) { GameScreens::current().moveGameButtonsOut(delay); }

void PlaytimeOverseer::showBlockNumbers(bool show) {
  // The number layer comes with the scene's first block; before that there is nothing to show.
  if (findObjectOfType<BlockNumberParent>(true) != nullptr) BlockNumberParent::showBlockNumbers(show);
}

// Queries.

std::string PlaytimeOverseer::mostRecentLevelPlayed() { return Preferences::device().getString(kMostRecentLevelPlayed); }

bool PlaytimeOverseer::isPlayingThreeStageEventLevel() const {
  return MapAndEvents::current().isThreeStageLevel(session_.levelMap);
}

Vector3 PlaytimeOverseer::positionForBlock(int x, int y) const {
  return levelBuilder_ ? levelBuilder_->worldPosition(x, y) : Vector3();
}

Sprite PlaytimeOverseer::getBlockSymbol() {
  // Hands the symbols out in rotation: with 3 symbols, successive calls give 0, 1, 2 and then 0
  // again. The index is checked before it is used, not after it is raised, so a list that became
  // shorter between calls is not read past its end. An empty list gives a default sprite.
  if (blockSymbols.empty()) return {};
  if (nextSymbolIndex_ >= blockSymbols.size()) nextSymbolIndex_ = 0;
  return blockSymbols[nextSymbolIndex_++];
}

PooledBlock* PlaytimeOverseer::lowestBlock() const { return levelBuilder_ ? levelBuilder_->lowestBlock() : nullptr; }

BlockType PlaytimeOverseer::objectiveBlockTypeForCurrentLevel() const {
  return session_.theLevel ? LevelObjective::blockType(session_.theLevel->objectiveMode) : BlockType::none;
}

BlockTreasureType PlaytimeOverseer::objectiveBlockTreasureTypeForCurrentLevel() const {
  return session_.theLevel ? LevelObjective::treasureType(session_.theLevel->objectiveMode) : BlockTreasureType::none;
}

int PlaytimeOverseer::lastRowAchieved() const { return levelBuilder_ ? levelBuilder_->clearedRowCount() : 0; }

// With 30 rows in total and 12 cleared this gives 18. It is not held at 0, so it turns negative
// once more rows than the total are cleared.
int PlaytimeOverseer::rowsUntilComplete() const { return session_.totalRows - lastRowAchieved(); }

int PlaytimeOverseer::activeBlockCount() const {
  return levelBuilder_ ? static_cast<int>(levelBuilder_->activeBlockCount()) : 0;
}

int PlaytimeOverseer::activeSolidBlockCount() const {
  return levelBuilder_ ? static_cast<int>(levelBuilder_->activeSolidBlockCount()) : 0;
}

bool PlaytimeOverseer::allSolidBlocksInLevelDestroyed() const {
  // An empty screen is not enough, since rows still to be presented can bring more solid blocks.
  // Without a board, or in a tutorial level, the answer is false.
  return !session_.isTutorialLevel && allSolidBlocksOnScreenDestroyed() && levelBuilder_ &&
         levelBuilder_->allRowsHaveBeenPresented();
}

bool PlaytimeOverseer::hasObjectiveBeenCompleted() const {
  if (!session_.theLevel) return false;
  // A clear-all level ignores its counters and is decided by the board alone. The other modes are
  // complete when the count reaches the total, such as 5 of 5, or when the whole level is empty
  // even though the count fell short. A total of 0 is met at once, because 0 >= 0.
  if (session_.theLevel->objectiveMode != LevelObjectiveMode::clearAll &&
      session_.objectiveCurrentCount >= session_.objectiveTotalCount)
    return true;
  return allSolidBlocksInLevelDestroyed();
}

bool PlaytimeOverseer::isPlaytimeOverseerStoppingDragInputEnable() const {
  // A finished level or balls still in play block aiming everywhere. The checks below leave
  // tutorial levels out, so there an empty screen alone does not stop the player from aiming.
  if (levelIsComplete || turns_.isWaitingOnBalls()) return true;
  return !session_.isTutorialLevel && (allSolidBlocksOnScreenDestroyed() || hasObjectiveBeenCompleted());
}

}  // namespace carom
