#pragma once

#include "devtools/bot/AutotestTask.h"

namespace carom {

// A popup that only needs closing: its own button (named like the task's object) or the shared
// close button.
class AutotestJustClose : public AutotestTask {
 public:
  bool pressOwnPanelToClose = false;

  void queueTasks() override;
  void fillActionList() override;
  void pressToClose();
};

}  // namespace carom
