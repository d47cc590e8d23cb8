/*
 * Keeps the level's objective as a current count, a total and the share between them. Both counts
 * live in the session, where LevelEndings compares them when a level is won. Progress raises the
 * current count, while changes to the board's blocks move the total; either change posts the
 * current count. With no level loaded neither count moves.
 */
#include "playfield/director/LevelObjectiveCounts.h"

#include <algorithm>

#include "engine/notifications/NotificationServer.h"
#include "levels/board/PooledBlock.h"
#include "levels/kinds/BlockKinds.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/director/LevelSession.h"
#include "playfield/director/PlaytimeOverseer.h"

namespace carom {
namespace {

// An objective without a case of its own matches no block, so its total stays where it is.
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
  if (!session_.theLevel) return;
  if (objectiveMode == session_.theLevel->objectiveMode) {
    session_.objectiveCurrentCount += amount;
    NotificationServer::instance().postNotification("ObjectiveCurrentCountChanged", session_.objectiveCurrentCount);
  }
  const BallLauncher* launcher = director_.characterBallLauncher();
  const bool waitingForBalls = launcher && launcher->waitingForBalls();
  // Looks at the level's own objective, so it runs even when the amount was meant for another one.
  // No win is declared here while balls are still awaited; a missing launcher counts as not
  // waiting.
  if (session_.theLevel->objectiveMode == LevelObjectiveMode::gems && !waitingForBalls && !director_.levelIsComplete &&
      director_.hasObjectiveBeenCompleted())
    director_.levelCompleted();
}

void LevelObjectiveCounts::checkForChangeToObjectiveTotalCount(BlockType blockType, int objectiveChangeIfMatched) {
  if (!session_.theLevel || !kindCountsFor(blockType, session_.theLevel->objectiveMode)) return;
  session_.objectiveTotalCount += objectiveChangeIfMatched;
  NotificationServer::instance().postNotification("ObjectiveCurrentCountChanged", session_.objectiveCurrentCount);
}

// On a gems level a jelly that holds a gem moves the total once, for the gem. Where both the
// holder and the held kind count, the total moves twice.
void LevelObjectiveCounts::checkBlockForChangeToObjectiveTotalCount(const PooledBlock& block,
                                                                    int objectiveChangeIfMatched) {
  const BlockType kind = block.currentType();
  checkForChangeToObjectiveTotalCount(kind, objectiveChangeIfMatched);
  if (kind == BlockType::jelly || kind == BlockType::hermit)
    checkForChangeToObjectiveTotalCount(block.secondaryBlockType(), objectiveChangeIfMatched);
}

float LevelObjectiveCounts::getLevelObjectivePercent() const {
  // Avoids dividing by a total of 0. Otherwise 3 of 4 gives 0.75, and 5 of 4 is held at 1.
  if (session_.objectiveTotalCount == 0) return session_.objectiveCurrentCount > 0 ? 1.0f : 0.0f;
  return std::clamp(
      static_cast<float>(session_.objectiveCurrentCount) / static_cast<float>(session_.objectiveTotalCount), 0.0f,
      1.0f);
}

}  // namespace carom
