#pragma once

#include "devtools/bot/AutotestTask.h"

namespace carom {

// A screen that ends by itself.
class AutotestJustWait : public AutotestTask {
 public:
  void queueTasks() override;
  void fillActionList() override;
};

}  // namespace carom
