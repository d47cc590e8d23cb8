/*
 * Presses nothing: the queued task and the listed action each queue two long waits in a row, or
 * nothing without a controller.
 */
#include "devtools/tasks/AutotestJustWait.h"

namespace carom {

void AutotestJustWait::queueTasks() {
  if (AutotestController* bot = controller()) {
    bot->queueLongWait();
    bot->queueLongWait();
  }
}

void AutotestJustWait::fillActionList() {
  actions.emplace_back("wait...", [] {
    if (AutotestController* bot = controller()) {
      bot->queueLongWait();
      bot->queueLongWait();
    }
  });
}

}  // namespace carom
