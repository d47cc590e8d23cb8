#pragma once

#include "devtools/bot/AutotestTask.h"
#include "platform/core/Ref.h"

namespace carom {

class AutotestPlayGame;
class InteractionPanel;
class PooledBlock;

// The mallet's block pick: taps board cells until one holds a block. At random first; after
// enough misses it walks the cells in order. Assisted, it taps the block worth most.
class AutotestInteractionPanel : public AutotestTask {
 public:
  static constexpr int kColumns = 7;
  static constexpr int kCells = 56;
  static constexpr float kCloseAfterTapSeconds = 0.5f;

  int unsuccessfulAttemptsBeforeNonRandom = 30;
  Ref<AutotestPlayGame> autotestPlayGame;
  Ref<InteractionPanel> interactionControl;
  bool hasLoggedError = false;
  int unsuccessfulAttempts = 0;

  void queueTasks() override;
  void fillActionList() override;
  void pickInteractionPoint();
  void assistedPick();
  static int pointsForBlock(const PooledBlock* block);

 protected:
  void onEnable() override;

 private:
  void findCompanions();
  void tapCell(int column, int row);
  void reportNoBlocks();
};

}  // namespace carom
