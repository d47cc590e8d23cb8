#pragma once

#include "devtools/bot/AutotestTask.h"

namespace carom {

// A lesson's highlight: presses one of the buttons it shows.
class AutotestHighlightPanel : public AutotestTask {
 public:
  void queueTasks() override;
  void fillActionList() override;
  void pickButton();
};

}  // namespace carom
