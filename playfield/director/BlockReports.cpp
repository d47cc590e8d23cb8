/*
 * Turns the blocks' reports into changes to the turn, the score, the objective and the board. A
 * destroyed block takes the longest path: score and loot, objective counts, its kind's effect
 * through the dispatch, return to the pool, then the checks that may end the turn. A vanished
 * block earns no score, loot or objective count here. Steps that need the board are skipped when
 * there is none.
 */
#include "playfield/director/BlockReports.h"

#include "engine/notifications/NotificationServer.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/kinds/BlockKinds.h"
#include "platform/core/GameObject.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/board/SceneBlock.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/director/LevelSession.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/GameScreens.h"

namespace carom {

ProceduralLevelFactory* BlockReports::board() const { return director_.levelBuilder(); }

// The damage joins the turn score even when it destroyed the block; only the tutorial check needs
// a survivor.
void BlockReports::blockWasHit(int damage, PooledBlock* survivor) {
  director_.turns().blockWasHit();
  director_.scoring().addTurnScore(damage);
  if (survivor != nullptr) director_.interludes().checkForDamageTutorials(SceneBlock::controllerOf(survivor));
}

void BlockReports::blockWasDestroyed(PooledBlock& theBlock) {
  director_.turns().blockWasDestroyed();
  const BlockType kind = theBlock.currentType();
  // Worked out before the dispatch, which can put another block in this one's place, because the
  // clearAll count below needs to know what was destroyed.
  const bool solid = BlockKinds::blockTypeIsSolid(kind);
  if (solid) {
    const GameObject* object = theBlock.sceneObject();
    director_.scoring().solidBlockWasDestroyed(object ? object->transform() : nullptr);
  }
  BlockController* destroyed = SceneBlock::controllerOf(&theBlock);
  if (destroyed != nullptr) destroyed->dropLoot();
  if ((kind == BlockType::ooze || kind == BlockType::blobGreen) && board()) board()->resetBlobCounter();
  LevelObjectiveCounts& objectives = director_.objectives();
  switch (kind) {
    case BlockType::pineapple:
      objectives.increaseObjectiveCurrentCount(LevelObjectiveMode::pineapples, 1);
      break;
    case BlockType::ooze:
      objectives.increaseObjectiveCurrentCount(LevelObjectiveMode::oozes, 1);
      break;
    case BlockType::painting:
      // Paintings count, and post their notification, only in a level whose objective is painting;
      // pineapples and oozes are reported whatever the objective.
      if (session_.theLevel && session_.theLevel->objectiveMode == LevelObjectiveMode::painting) {
        objectives.increaseObjectiveCurrentCount(LevelObjectiveMode::painting, 1);
        NotificationServer::instance().postNotification("PaintBlockDestroyed");
      }
      break;
    default:
      break;
  }
  // False means that a held block has already replaced this one, so it must not be handed back to
  // the pool below.
  const bool stillOnBoard = director_.dispatch().dispatch(theBlock);
  if (solid) objectives.increaseObjectiveCurrentCount(LevelObjectiveMode::clearAll, 1);
  if (stillOnBoard && board()) board()->returnToPool(&theBlock, true);
  director_.turns().checkForScreenClear();
  director_.turns().checkLowBlocks();
  director_.interludes().checkForDestroyTutorials(destroyed);
  NotificationServer::instance().postNotification("BlockWasDestroyed", &theBlock);
  if (board()) director_.scoring().updateClearedSolidRowCount(board()->clearedSolidRowCount());

  // Either an empty screen or a met objective goes on to end the turn, but the pause control is
  // switched off only when the objective percentage is full.
  if (!director_.allSolidBlocksOnScreenDestroyed() && !director_.hasObjectiveBeenCompleted()) return;
  if (objectives.getLevelObjectivePercent() >= 1.0f) GameScreens::current().setPauseInteractiveState(false);
  director_.turns().endTurnOutsideAThrow();
}

void BlockReports::awardNewBall(BallType ballType, float xPosition) {
  GameScreens::current().ballCountPop();
  if (BallLauncher* launcher = director_.characterBallLauncher()) launcher->addBall(ballType, xPosition);
}

// The controller is fetched before the block returns to the pool, for the tutorial check at the
// end.
void BlockReports::blockDidVanish(PooledBlock& theBlock) {
  BlockController* vanished = SceneBlock::controllerOf(&theBlock);
  if (board()) board()->returnToPool(&theBlock, false);
  director_.turns().checkForScreenClear();
  director_.turns().checkLowBlocks();
  director_.interludes().checkForDestroyTutorials(vanished);
}

}  // namespace carom
