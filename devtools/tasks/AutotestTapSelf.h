#pragma once

#include "devtools/bot/AutotestTask.h"
#include "platform/core/GameObject.h"

namespace carom {

// A panel closed by a tap on the panel itself.
class AutotestTapSelf : public AutotestTask {
 public:
  void queueTasks() override;
  void fillActionList() override;
  void tapSelf() { pressButtonWithName(gameObject()->name()); }
};

}  // namespace carom
