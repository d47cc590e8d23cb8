/*
 * Picks a board cell for the open interaction panel and taps it through the bot's finger. When the
 * panel is catching taps, queueTasks queues a pick between two waits; otherwise the play task
 * queues its own work. A pick taps a random cell, then walks the grid once the miss count is high
 * enough, or, with assisted aiming on, taps the highest scoring block. unsuccessfulAttempts and
 * hasLoggedError carry over from pick to pick and start afresh in onEnable.
 */
#include "devtools/play/AutotestInteractionPanel.h"

#include <string>
#include <vector>

#include "devtools/play/AutotestPlayGame.h"
#include "engine/collections/ListExtensions.h"
#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/NumberText.h"
#include "levels/board/PooledBlock.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/kinds/BlockKinds.h"
#include "platform/core/Objects.h"
#include "platform/core/PlatformRandom.h"
#include "platform/render/Camera.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/powerups/InteractionPanel.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

// The panel's own close, which cancels the powerup.
constexpr const char* kCloseButton = "Close";
constexpr int kRowBeforeLast = 6;

const std::vector<PooledBlock*>* activeBlocks() {
  const PlaytimeOverseer* director = findObjectOfType<PlaytimeOverseer>();
  const ProceduralLevelFactory* board = director ? director->levelBuilder() : nullptr;
  return board ? &board->allActiveBlocks() : nullptr;
}

std::string blockList(const std::vector<PooledBlock*>& blocks) {
  std::string text = "[";
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const Vector3 at = blocks[i]->worldPosition();
    text += (i ? ", " : "") + blocks[i]->name() + " - pos: " + numberText(at.x) + ", " +
            numberText(at.y);
  }
  return text + "]";
}

}  // namespace

void AutotestInteractionPanel::onEnable() {
  unsuccessfulAttempts = 0;
  hasLoggedError = false;
}

void AutotestInteractionPanel::findCompanions() {
  if (!autotestPlayGame) autotestPlayGame = Ref<AutotestPlayGame>(findObjectOfType<AutotestPlayGame>());
  if (!interactionControl) interactionControl = Ref<InteractionPanel>(findObjectOfType<InteractionPanel>());
}

// With the panel catching taps but no controller, nothing is queued at all; the play task gets its
// turn only when the panel is absent or not catching taps.
void AutotestInteractionPanel::queueTasks() {
  findCompanions();
  const InteractionPanel* panel = interactionControl.get();
  if (panel != nullptr && panel->catchesTaps()) {
    AutotestController* bot = controller();
    if (bot == nullptr) return;
    bot->queueWait();
    queue(&AutotestInteractionPanel::pickInteractionPoint);
    bot->queueWait();
    return;
  }
  if (AutotestPlayGame* play = autotestPlayGame.get()) play->queueTasks();
}

void AutotestInteractionPanel::fillActionList() {
  findCompanions();
  const Ref<AutotestInteractionPanel> self(this);
  // The action may run after this component is gone, so it holds a Ref and tests it instead of
  // capturing this.
  actions.emplace_back("pickInteractionPoint", [self] {
    if (self) self->pickInteractionPoint();
  });
  actions.emplace_back("AutoThrowSingle", [self] {
    if (self && self->autotestPlayGame) self->autotestPlayGame->autoThrowSingle();
  });
}

// Goes from cell to world position to screen point, because the finger presses in screen
// coordinates. Without a bot, director or camera it does nothing, yet the callers still count the
// attempt.
void AutotestInteractionPanel::tapCell(int column, int row) {
  AutotestController* bot = controller();
  const PlaytimeOverseer* director = findObjectOfType<PlaytimeOverseer>();
  const Camera* camera = Camera::main();
  if (bot == nullptr || director == nullptr || camera == nullptr) return;
  const Vector3 screen = camera->worldToScreenPoint(director->positionForBlock(column, row));
  bot->resetActionInterval(AutotestController::kPressCountdown);
  bot->pressFingerDownAtScreenPoint({screen.x, screen.y});
}

// Shares hasLoggedError with the other reports, so once one of them has logged, this stays silent
// until the next onEnable.
void AutotestInteractionPanel::reportNoBlocks() {
  if (hasLoggedError) return;
  hasLoggedError = true;
  KDebug::LogError(
      "[AutotestInteractionPanel] The testbot has somehow managed to activate the Mallet powerup with no active "
      "blocks. HOW?!? Check the GIF capture to work it out.");
}

void AutotestInteractionPanel::pickInteractionPoint() {
  if (!gameObject()->activeInHierarchy()) return;
  const AutotestController* bot = controller();
  if (bot != nullptr && bot->useAssistedAiming) {
    assistedPick();
    return;
  }
  const std::vector<PooledBlock*>* blocks = activeBlocks();
  if (blocks == nullptr || blocks->empty()) {
    reportNoBlocks();
    pressButtonWithName(kCloseButton);
    return;
  }
  int column = static_cast<int>(PlatformRandom::range(-3.0f, 3.999f));
  // The cast drops the fraction, so draws from 0 up to 7.999 give rows 0 to 7 and 8 cannot come
  // up.
  int row = static_cast<int>(PlatformRandom::range(0.0f, 7.999f));
  if (unsuccessfulAttempts >= unsuccessfulAttemptsBeforeNonRandom) {
    // With the default of 30, attempts 0 to 29 are random, 30 to 85 cover the 56 cells as k runs
    // from 0 to 55, and 86 gives up and closes the panel.
    const int k = unsuccessfulAttempts - unsuccessfulAttemptsBeforeNonRandom;
    if (k >= kCells) {
      if (!hasLoggedError) {
        hasLoggedError = true;
        KDebug::LogError(
            "[AutotestInteractionPanel] The testbot tapped every square but found no blocks. HOW?!? Check the GIF "
            "capture to work it out. Current active block names: " +
            blockList(*blocks));
      }
      pressButtonWithName(kCloseButton);
      return;
    }
    // Columns run from -3 to 3 and rows from 0: k = 0 is column -3 in row 0, k = 7 starts row 1,
    // and k = 55 ends at column 3 in row 7.
    column = k % kColumns - 3;
    row = k / kColumns;
  }
  tapCell(column, row);
  ++unsuccessfulAttempts;
}

// Factors multiply, so a block that meets several conditions stacks them: 3 hit points on an ooze
// in row 7 give 3 * 2 * 5 = 30 if no kind test matches as well. A null block scores 0.
int AutotestInteractionPanel::pointsForBlock(const PooledBlock* block) {
  if (block == nullptr) return 0;
  const BlockType type = block->currentType();
  const BlockType secondary = block->secondaryBlockType();
  int points = block->currentHitPoints();
  if (type == BlockType::ooze) points *= 2;
  if (BlockKinds::isArmorBlock(type)) points *= 2;
  if (BlockKinds::isMovingBlock(type)) points *= 2;
  if (BlockKinds::isBoomBlock(type)) points *= 3;
  if (type == BlockType::polymorph && secondary == BlockType::ballCrate) points *= 10;
  if (type == BlockType::knock && secondary != BlockType::ballCrate) points *= 3;
  if (block->rowInPlayfield > kRowBeforeLast) points *= 5;
  return points;
}

void AutotestInteractionPanel::assistedPick() {
  if (!gameObject()->activeInHierarchy()) return;
  const std::vector<PooledBlock*>* blocks = activeBlocks();
  if (blocks != nullptr && !blocks->empty()) {
    const PooledBlock* best = nullptr;
    int bestPoints = 0;
    for (const PooledBlock* block : *blocks) {
      const int points = pointsForBlock(block);
      // Strictly greater, so the first of equal scores wins and a block scoring 0 is never chosen
      // here; if all score 0, the random pick below takes over.
      if (points > bestPoints) {
        best = block;
        bestPoints = points;
      }
    }
    if (best == nullptr) best = ListExtensions::PickRandom(*blocks);
    tapCell(best->liveColumn(), best->rowInPlayfield);
    ++unsuccessfulAttempts;
    if (unsuccessfulAttempts >= 5) {
      KDebug::LogError("[AutotestInteractionPanel] The testbot has tried to hit 5 active blocks to no avail. something bad.");
      hasLoggedError = true;
    }
  } else {
    reportNoBlocks();
  }
  // The close goes in once the tap has landed, and only when the tap left the panel open: a close
  // pressed after a pick that worked would close the screen under it.
  const Ref<AutotestInteractionPanel> self(this);
  AnimationHelper::playAfterDelay(this, kCloseAfterTapSeconds, [self] {
    if (self && MenuController::panelIsShowing(InteractionPanel::kPanelName)) self->pressButtonWithName(kCloseButton);
  });
}

}  // namespace carom
