#pragma once

#include "devtools/bot/AutotestTask.h"
#include "platform/core/Ref.h"

namespace carom {

class ScrollRect;

// A long scrolling screen: scrolls somewhere, then presses any button there is.
class AutotestHeroesJourneyPanel : public AutotestTask {
 public:
  Ref<ScrollRect> scrollRect;

  void queueTasks() override;
  void scrollSomewhere();
  void pressAnyButton();
};

}  // namespace carom
