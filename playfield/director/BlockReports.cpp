#include "playfield/director/BlockReports.h"

#include <algorithm>

#include "engine/notifications/NotificationServer.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/kinds/BlockKinds.h"
#include "platform/core/GameObject.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/GameScreens.h"

namespace carom {
namespace {

NotificationServer& notifications() { return NotificationServer::instance(); }

}  // namespace

void BlockReports::blockWasHit(int damage, PooledBlock*) {
  director_.turns_.blockWasHit();
  director_.scoring_.addTurnScore(damage);
}

void BlockReports::blockWasDestroyed(PooledBlock& theBlock) {
  director_.turns_.blockWasDestroyed();
  const BlockType kind = theBlock.currentType();
  const bool solid = BlockKinds::blockTypeIsSolid(kind);
  if (solid) {
    const GameObject* object = theBlock.sceneObject();
    director_.scoring_.solidBlockWasDestroyed(object ? object->transform() : nullptr);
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
      if (director_.theLevel_ && director_.theLevel_->objectiveMode == LevelObjectiveMode::painting) {
        increaseObjectiveCurrentCount(LevelObjectiveMode::painting, 1);
        notifications().postNotification("PaintBlockDestroyed");
      }
      break;
    default:
      break;
  }
  if (solid) increaseObjectiveCurrentCount(LevelObjectiveMode::clearAll, 1);
  collectTreasureAtOnce(theBlock);
  if (director_.levelBuilder_) director_.levelBuilder_->returnToPool(&theBlock, true);
  director_.turns_.checkForScreenClear();
  director_.turns_.checkLowBlocks();
  notifications().postNotification("BlockWasDestroyed", &theBlock);
  if (director_.levelBuilder_)
    director_.scoring_.updateClearedSolidRowCount(director_.levelBuilder_->clearedSolidRowCount());

  if (!director_.allSolidBlocksOnScreenDestroyed() && !director_.hasObjectiveBeenCompleted()) return;
  if (getLevelObjectivePercent() >= 1.0f) GameScreens::current().setPauseInteractiveState(false);
  director_.turns_.endTurnOutsideAThrow();
}

// Falling treasure is not built yet, so a ball or gem treasure is collected where its block broke.
// A gem block drops a gem whatever treasure it was given.
void BlockReports::collectTreasureAtOnce(const PooledBlock& theBlock) {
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

void BlockReports::awardNewBall(BallType ballType, float xPosition) {
  GameScreens::current().ballCountPop();
  if (BallLauncher* launcher = director_.characterBallLauncher_.get()) launcher->addBall(ballType, xPosition);
}

void BlockReports::blockDidVanish(PooledBlock& theBlock) {
  if (director_.levelBuilder_) director_.levelBuilder_->returnToPool(&theBlock, false);
  director_.turns_.checkForScreenClear();
  director_.turns_.checkLowBlocks();
}

void BlockReports::increaseObjectiveCurrentCount(LevelObjectiveMode objectiveMode, int amount) {
  if (!director_.theLevel_) return;
  if (objectiveMode == director_.theLevel_->objectiveMode) {
    director_.objectiveCurrentCount_ += amount;
    notifications().postNotification("ObjectiveCurrentCountChanged", director_.objectiveCurrentCount_);
  }
  const BallLauncher* launcher = director_.characterBallLauncher_.get();
  const bool waitingForBalls = launcher && launcher->waitingForBalls();
  if (director_.theLevel_->objectiveMode == LevelObjectiveMode::gems && !waitingForBalls &&
      director_.hasObjectiveBeenCompleted())
    director_.levelCompleted();
}

float BlockReports::getLevelObjectivePercent() const {
  if (director_.objectiveTotalCount_ == 0) return director_.objectiveCurrentCount_ > 0 ? 1.0f : 0.0f;
  return std::clamp(
      static_cast<float>(director_.objectiveCurrentCount_) / static_cast<float>(director_.objectiveTotalCount_), 0.0f,
      1.0f);
}

}  // namespace carom
