// What the level director makes of the blocks' reports: the turn score, the destroyed-block counts
// and the level objective.
#include <algorithm>

#include "engine/notifications/NotificationServer.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/kinds/BlockKinds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/GameScreens.h"

namespace carom {
namespace {

NotificationServer& notifications() { return NotificationServer::instance(); }

}  // namespace

// The damage goes straight into the turn score, and the block pointer is ignored, so a hit that
// destroyed its block scores like one it survived.
void PlaytimeOverseer::blockWasHit(int damage, PooledBlock*) {
  turns_.blockWasHit();
  scoring_.addTurnScore(damage);
}

// Counting and treasure collection come first, while the block still holds its type, treasure and
// position; only then does it go back to the pool. The screen-clear and low-block checks follow
// that return.
void PlaytimeOverseer::blockWasDestroyed(PooledBlock& theBlock) {
  turns_.blockWasDestroyed();
  const BlockType kind = theBlock.currentType();
  const bool solid = BlockKinds::blockTypeIsSolid(kind);
  if (solid) {
    const GameObject* object = theBlock.sceneObject();
    scoring_.solidBlockWasDestroyed(object ? object->transform() : nullptr);
  }
  switch (kind) {
    case BlockType::pineapple:
      increaseObjectiveCurrentCount(LevelObjectiveMode::pineapples, 1);
      break;
    case BlockType::ooze:
      increaseObjectiveCurrentCount(LevelObjectiveMode::oozes, 1);
      break;
    case BlockType::pinata:
      increaseObjectiveCurrentCount(LevelObjectiveMode::pinatas, 1);
      break;
    case BlockType::painting:
      // The mode is tested here as well as in the counter because the notification must go out
      // only in painting levels.
      if (theLevel_ && theLevel_->objectiveMode == LevelObjectiveMode::painting) {
        increaseObjectiveCurrentCount(LevelObjectiveMode::painting, 1);
        notifications().postNotification("PaintBlockDestroyed");
      }
      break;
    default:
      break;
  }
  // A solid pineapple reports twice, as a pineapple and here, but only the report matching the
  // level's mode is counted, so it never adds two.
  if (solid) increaseObjectiveCurrentCount(LevelObjectiveMode::clearAll, 1);
  collectTreasureAtOnce(theBlock);
  if (levelBuilder_) levelBuilder_->returnToPool(&theBlock, true);
  turns_.checkForScreenClear();
  turns_.checkLowBlocks();
  notifications().postNotification("BlockWasDestroyed", &theBlock);
  if (levelBuilder_) scoring_.updateClearedSolidRowCount(levelBuilder_->clearedSolidRowCount());

  // Either condition is enough to go on. With the solid blocks gone but the objective at 3 of 5,
  // the turn still ends, while the pause button is left alone because 0.6 is below 1.
  if (!allSolidBlocksOnScreenDestroyed() && !hasObjectiveBeenCompleted()) return;
  if (getLevelObjectivePercent() >= 1.0f) GameScreens::current().setPauseInteractiveState(false);
  turns_.endTurnOutsideAThrow();
}

// Falling treasure is not built yet, so a ball or gem treasure is collected where its block broke.
// A gem block drops a gem whatever treasure it was given.
void PlaytimeOverseer::collectTreasureAtOnce(const PooledBlock& theBlock) {
  // Returning here means a gem block that was given a ball treasure yields one gem and no ball.
  if (theBlock.currentType() == BlockType::gem || theBlock.treasure() == BlockTreasureType::gem) {
    increaseObjectiveCurrentCount(LevelObjectiveMode::gems, 1);
    return;
  }
  const float x = theBlock.worldPosition().x;
  switch (theBlock.treasure()) {
    case BlockTreasureType::ball_standard:
      awardNewBall(BallType::standard, x);
      break;
    case BlockTreasureType::ball_gold:
      awardNewBall(BallType::super, x);
      notifications().postNotification("DidCollectSharpBall");
      break;
    default:
      break;
  }
}

void PlaytimeOverseer::awardNewBall(BallType ballType, float xPosition) {
  GameScreens::current().ballCountPop();
  if (BallLauncher* launcher = characterBallLauncher_.get()) launcher->addBall(ballType, xPosition);
}

// A vanished block earns no score, objective count or treasure, and no destroyed notification is
// posted.
void PlaytimeOverseer::blockDidVanish(PooledBlock& theBlock) {
  if (levelBuilder_) levelBuilder_->returnToPool(&theBlock, false);
  turns_.checkForScreenClear();
  turns_.checkLowBlocks();
}

void PlaytimeOverseer::increaseObjectiveCurrentCount(LevelObjectiveMode objectiveMode, int amount) {
  if (!theLevel_) return;
  if (objectiveMode == theLevel_->objectiveMode) {
    objectiveCurrentCount_ += amount;
    notifications().postNotification("ObjectiveCurrentCountChanged", objectiveCurrentCount_);
  }
  const BallLauncher* launcher = characterBallLauncher_.get();
  const bool waitingForBalls = launcher && launcher->waitingForBalls();
  // This runs for a report of any mode, so in a gems level a later non-gem block can also trigger
  // completion once no balls are awaited. A missing launcher counts as not waiting.
  if (theLevel_->objectiveMode == LevelObjectiveMode::gems && !waitingForBalls && hasObjectiveBeenCompleted())
    levelCompleted();
}

float PlaytimeOverseer::getLevelObjectivePercent() const {
  // A zero total would divide by zero, so any progress at all counts as complete.
  if (objectiveTotalCount_ == 0) return objectiveCurrentCount_ > 0 ? 1.0f : 0.0f;
  // The casts keep the fraction: 3 of 4 gives 0.75, where integer division would give 0.
  // Overshooting, as with 6 of 4, is held at 1.
  return std::clamp(static_cast<float>(objectiveCurrentCount_) / static_cast<float>(objectiveTotalCount_), 0.0f,
                    1.0f);
}

}  // namespace carom
