#include "playfield/director/LevelObjectiveCounts.h"

#include <algorithm>

#include "engine/notifications/NotificationServer.h"
#include "levels/board/PooledBlock.h"
#include "levels/kinds/BlockKinds.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/director/PlaytimeOverseer.h"

namespace carom {
namespace {

bool kindCountsFor(BlockType kind, LevelObjectiveMode objective) {
  switch (objective) {
    case LevelObjectiveMode::clearAll:
      return BlockKinds::blockTypeIsSolid(kind);
    case LevelObjectiveMode::oozes:
      return kind == BlockType::ooze;
    case LevelObjectiveMode::pinatas:
      return kind == BlockType::pinata;
    case LevelObjectiveMode::pineapples:
      return kind == BlockType::pineapple;
    case LevelObjectiveMode::gems:
      return kind == BlockType::gem;
    default:
      return false;
  }
}

}  // namespace

void LevelObjectiveCounts::increaseObjectiveCurrentCount(LevelObjectiveMode objectiveMode, int amount) {
  if (!director_.theLevel_) return;
  if (objectiveMode == director_.theLevel_->objectiveMode) {
    director_.objectiveCurrentCount_ += amount;
    NotificationServer::instance().postNotification("ObjectiveCurrentCountChanged", director_.objectiveCurrentCount_);
  }
  const BallLauncher* launcher = director_.characterBallLauncher_.get();
  const bool waitingForBalls = launcher && launcher->waitingForBalls();
  if (director_.theLevel_->objectiveMode == LevelObjectiveMode::gems && !waitingForBalls &&
      !director_.levelIsComplete && director_.hasObjectiveBeenCompleted())
    director_.levelCompleted();
}

void LevelObjectiveCounts::checkForChangeToObjectiveTotalCount(BlockType blockType, int objectiveChangeIfMatched) {
  if (!director_.theLevel_ || !kindCountsFor(blockType, director_.theLevel_->objectiveMode)) return;
  director_.objectiveTotalCount_ += objectiveChangeIfMatched;
  NotificationServer::instance().postNotification("ObjectiveCurrentCountChanged", director_.objectiveCurrentCount_);
}

void LevelObjectiveCounts::checkBlockForChangeToObjectiveTotalCount(const PooledBlock& block,
                                                                    int objectiveChangeIfMatched) {
  const BlockType kind = block.currentType();
  checkForChangeToObjectiveTotalCount(kind, objectiveChangeIfMatched);
  if (kind == BlockType::jelly || kind == BlockType::hermit)
    checkForChangeToObjectiveTotalCount(block.secondaryBlockType(), objectiveChangeIfMatched);
}

float LevelObjectiveCounts::getLevelObjectivePercent() const {
  if (director_.objectiveTotalCount_ == 0) return director_.objectiveCurrentCount_ > 0 ? 1.0f : 0.0f;
  return std::clamp(
      static_cast<float>(director_.objectiveCurrentCount_) / static_cast<float>(director_.objectiveTotalCount_), 0.0f,
      1.0f);
}

}  // namespace carom
