/*
 * Queues a wait, a press of the button named like the task's own object, and a second wait. The
 * "tap self" action does the press alone, if the task still exists.
 */
#include "devtools/tasks/AutotestTapSelf.h"

namespace carom {

void AutotestTapSelf::queueTasks() {
  AutotestController* bot = controller();
  if (bot == nullptr) return;
  bot->queueWait();
  queue(&AutotestTapSelf::tapSelf);
  bot->queueWait();
}

void AutotestTapSelf::fillActionList() {
  actions.emplace_back("tap self", [self = Ref<AutotestTapSelf>(this)] {
    if (self) self->tapSelf();
  });
}

}  // namespace carom
