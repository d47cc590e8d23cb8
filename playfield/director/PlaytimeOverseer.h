#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "engine/scheduling/AnimationHelper.h"
#include "foundation/pause/IPauseable.h"
#include "foundation/startup/IBootDirector.h"
#include "levels/catalogue/LevelMeta.h"
#include "levels/catalogue/LevelObjectiveMode.h"
#include "levels/kinds/BlockTreasureType.h"
#include "levels/kinds/BlockType.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"
#include "platform/render/Sprite.h"
#include "playfield/balls/BallType.h"
#include "playfield/balls/TurnDirector.h"
#include "playfield/director/BlockReports.h"
#include "playfield/director/DestroyedBlockDispatch.h"
#include "playfield/director/LevelObjectiveCounts.h"
#include "playfield/board/FactoryBallBoard.h"
#include "playfield/director/LevelEndings.h"
#include "playfield/director/LevelScoring.h"
#include "playfield/director/LevelSession.h"
#include "playfield/director/PlayerWallet.h"
#include "playfield/director/SinkholeExits.h"
#include "playfield/director/PlayfieldScoringPresentation.h"
#include "playfield/director/TurnCycle.h"
#include "playfield/tutorials/LevelInterludes.h"

namespace carom {

class BallBoard;
class BallLauncher;
class BlockController;
class BombThrower;
class CharacterAnimator;
class DocBlockController;
class SimpleAnimationMalletBlock;
class PooledBlock;
class ProceduralLevelFactory;
class SidekickController;

// The in-level director: one level at a time, from clearing the board through the turns to the
// level's end. It lives on the playfield object beside the board and is booted by the game's final
// boot step. When a level ends, won, lost or quit, it posts "LevelDidEnd" (a won level posts
// "ProceduralLevelCompleted" just before). Main thread only.
class PlaytimeOverseer : public SingletonComponent<PlaytimeOverseer>,
                         public TurnDirector,
                         public IPauseable,
                         public IBootDirector {
 public:
  static constexpr int TurnLoopCountErrorLimit = 15;

  // Settings.
  // A hermit's block takes the hermit's place, rather than being inserted in its cell.
  bool dropHermitBlocksInPlace = true;
  int columnCount = 7;
  int rowsInPlayfield = 7;
  float endOfLevelSequenceTime = 3.0f;
  float noValidHitsLoopTime = 1.0f;
  bool autoPullBackBallsAtScreenClear = false;
  // Whether the sidekick stands beside the character.
  bool enableSidekick = false;
  // The height start-boost treasures drop from.
  float defaultDropSourceYOffset = -2.0f;
  // Handed out to the blocks that carry a symbol, in turn.
  std::vector<Sprite> blockSymbols;

  // Read and set by the playfield's components.
  bool levelIsComplete = true;
  bool isRowAdvanceAnimating = false;
  // Exploding treasures set off this level, counted by the blocks' bombs.
  int bombBlocksDestroyedThisLevel = 0;

  // Lifecycle.
  void bootstrap() override;
  static bool gameHasBooted();
  // Loads the level with that identity and resets the board and the director for it. A level the
  // catalogue does not know is refused with a log line and nothing changes; answers whether it loaded.
  bool gameShouldClear(int number, std::string revision, std::string mapID);
  // Starts the cleared level on the next frame.
  void gameShouldStart();
  void pauseGamePlay(bool paused);
  void prepareForPause() override;
  void appDidReturnFromPause() override;
  void cleanUpAfterLevelClose();
  void playMusicAndAmbientForCurrentLevel();
  // Shows or hides the floating block numbers, once the scene has them.
  static void showBlockNumbers(bool show);
  void resetStarsEarned() { endings_.resetStarsEarned(); }

  // The board on the same object, and the launcher and bomb thrower found in the scene.
  ProceduralLevelFactory* levelBuilder() const;
  BallLauncher* characterBallLauncher() const;
  BombThrower* characterBombThrower() const;
  CharacterAnimator* characterAnimator() const;
  // The level's visiting doc block; none in a scene without one.
  DocBlockController* docBlock() const;
  bool isDocBlockVisiting() const;
  // The character's mallet strike is playing.
  bool isMalletAnimationRunning() const;
  BallBoard* board() override;

  // The level's parts, for the callers that work with one of them; the session is what they share.
  const LevelSession& session() const { return session_; }
  TurnCycle& turns() { return turns_; }
  LevelInterludes& interludes() { return interludes_; }
  BlockReports& blockReports() { return blockReports_; }
  DestroyedBlockDispatch& dispatch() { return dispatch_; }
  LevelObjectiveCounts& objectives() { return objectives_; }
  SinkholeExits& sinkholes() { return sinkholes_; }
  LevelScoring& scoring() { return scoring_; }
  PlayerWallet& wallet() { return wallet_; }
  LevelEndings& endings() { return endings_; }
  const LevelEndings& endings() const { return endings_; }

  // Queries.
  const LevelMeta* currentLevel() const { return session_.theLevel.get(); }
  // The compound id of the last level cleared for play, kept in the device preferences.
  static std::string mostRecentLevelPlayed();
  bool isPlayingThreeStageEventLevel() const;
  Vector3 positionForBlock(int x, int y) const;
  PooledBlock* lowestBlock() const;
  BlockType objectiveBlockTypeForCurrentLevel() const;
  BlockTreasureType objectiveBlockTreasureTypeForCurrentLevel() const;
  // The next of `blockSymbols`, starting over after the last; none without symbols.
  Sprite getBlockSymbol();
  int lastRowAchieved() const;
  int rowsUntilComplete() const;
  int activeBlockCount() const;
  int activeSolidBlockCount() const;
  bool allBlocksOnScreenDestroyed() const { return activeBlockCount() == 0; }
  bool allSolidBlocksOnScreenDestroyed() const { return activeSolidBlockCount() == 0; }
  bool allSolidBlocksInLevelDestroyed() const;
  bool hasObjectiveBeenCompleted() const;
  bool hasNothrownABallThisLevel() const { return ballsLaunchedThisLevel <= 0; }
  bool isWaitingOnBalls() const { return turns_.isWaitingOnBalls(); }
  bool isPlaytimeOverseerStoppingDragInputEnable() const;
  bool IsGameplayPaused() const { return isGameplayPaused_; }
  // Bounce vision: the aim preview shows its reflected segments for the rest of the level.
  bool hasBounceVision() const override { return hasBounceVision_; }
  void collectMegascope();
  bool lowBlocks() const { return turns_.lowBlocks(); }
  bool isTutorialLevel() const override { return session_.isTutorialLevel; }
  void setTutorialLevel(bool tutorial) { session_.isTutorialLevel = tutorial; }

  int levelNumber() const { return session_.levelNumber; }
  const std::string& levelRevision() const { return session_.levelRevision; }
  const std::string& levelMap() const { return session_.levelMap; }
  int startRowAdvance() const { return session_.startRowAdvance; }
  int rowAdvance() const { return session_.rowAdvance; }
  int totalRows() const { return session_.totalRows; }
  int objectiveTotalCount() const { return session_.objectiveTotalCount; }
  int objectiveCurrentCount() const { return session_.objectiveCurrentCount; }
  int scoreThisLevel() const { return scoring_.scoreThisLevel(); }
  int blocksDestroyedThisLevel() const { return scoring_.blocksDestroyedThisLevel(); }
  int coinCount() const { return wallet_.coinCount(); }
  int starCount() const { return wallet_.starCount(); }
  int continuesUsedThisLevel() const { return endings_.continuesUsedThisLevel(); }
  int winStreak() const { return endings_.winStreak(); }
  int loseStreak() const { return endings_.loseStreak(); }
  int starsEarnedThisLevel() const { return endings_.starsEarnedThisLevel(); }
  int starsPreviouslyEarnedThisLevel() const { return endings_.starsPreviouslyEarnedThisLevel(); }

  // The turn cycle (TurnCycle).
  void turnDidBegin(int ballLaunchCount) override { turns_.turnDidBegin(ballLaunchCount); }
  bool turnCanComplete() override { return turns_.turnCanComplete(); }
  void turnDidComplete(int lastBounceCount, bool wasBombThrown) override {
    turns_.turnDidComplete(lastBounceCount, wasBombThrown);
  }
  void checkToDisablePauseButton() override { turns_.checkToDisablePauseButton(); }
  // The character's relays: aiming, a throw, and the player letting go of an aim without throwing.
  void aimAnimation() override;
  void cancelAimAnimation() override;
  void resetFollowBalls() override;
  void throwAnimation() override;
  void moveMagnetIn(float delay) override;
  void moveMagnetOut() override;
  void moveGameButtonsIn(float delay) override;
  void moveGameButtonsOut(float delay) override;
  void registerFallingTreasure(Component& treasure) { turns_.registerFallingTreasure(treasure); }
  void forceRowAdvance(int newRowAdvance);

  // Interludes before a throw (LevelInterludes): start boosts, lessons and powerup introductions.
  void addStartBoost(BoostType theBoostType) { interludes_.addStartBoost(theBoostType); }
  void clearStartingBoosts() { interludes_.clearStartingBoosts(); }
  void queueCallout(int calloutType) { interludes_.queueCallout(calloutType); }

  // Blocks (BlockReports). The block passed to blockWasHit is null when the damage destroyed it.
  void blockWasHit(int damage, PooledBlock* survivor) { blockReports_.blockWasHit(damage, survivor); }
  void blockWasDestroyed(PooledBlock& theBlock) { blockReports_.blockWasDestroyed(theBlock); }
  void blockDidVanish(PooledBlock& theBlock) { blockReports_.blockDidVanish(theBlock); }
  // A collected ball treasure: the ball counter pops and the launcher gains the ball.
  void awardNewBall(BallType ballType, float xPosition) { blockReports_.awardNewBall(ballType, xPosition); }
  void growOozeFrom(PooledBlock& ooze) { dispatch_.growOozeFrom(ooze); }
  std::vector<Vector2i> allEmptySpots() const { return dispatch_.allEmptySpots(); }
  // Sinkholes (SinkholeExits).
  void registerSinkhole(BlockController& sinkhole) { sinkholes_.registerSinkhole(sinkhole); }

  // The level objective (LevelObjectiveCounts).
  float getLevelObjectivePercent() const { return objectives_.getLevelObjectivePercent(); }
  int damageMultiplierThisTurn() const { return scoring_.damageMultiplierThisTurn(); }
  void addBonusMultiplier(int amount) override { scoring_.addBonusMultiplier(amount); }
  void incrementBallBounceCount(int amount) { scoring_.incrementBallBounceCount(amount); }

  // Endings (LevelEndings).
  void levelCompleted() { endings_.levelCompleted(); }
  void continueGame() { endings_.continueGame(); }
  void levelWasNotContinued() { endings_.levelWasNotContinued(); }
  void forceLevelEnd() { endings_.forceLevelEnd(); }

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void findReferences();
  void registerAimVeto();
  void resetNumberedLevel();
  void resetLevel();
  // Shows the sidekick in the levels that want it, in its idle mood.
  void showSidekick();
  void startLevel();
  void buildAllRows();

  Ref<ProceduralLevelFactory> levelBuilder_;
  // The board as the balls ask it, over levelBuilder_.
  std::optional<FactoryBallBoard> ballBoard_;
  Ref<BallLauncher> characterBallLauncher_;
  Ref<BombThrower> characterBombThrower_;
  Ref<CharacterAnimator> characterAnimator_;
  Ref<SidekickController> sidekick_;
  Ref<DocBlockController> docBlock_;
  Ref<SimpleAnimationMalletBlock> malletTrack_;
  PlayfieldScoringPresentation presentation_;
  LevelScoring scoring_{this};
  PlayerWallet wallet_;
  // Declared before the parts it is handed to.
  LevelSession session_;
  TurnCycle turns_{*this, session_};
  BlockReports blockReports_{*this, session_};
  LevelObjectiveCounts objectives_{*this, session_};
  DestroyedBlockDispatch dispatch_{*this, session_};
  SinkholeExits sinkholes_{*this};
  LevelInterludes interludes_{*this};
  LevelEndings endings_{*this, session_};

  bool hasBooted_ = false;
  std::size_t nextSymbolIndex_ = 0;
  bool isGameplayPaused_ = false;
  bool hasBounceVision_ = false;
};

}  // namespace carom
