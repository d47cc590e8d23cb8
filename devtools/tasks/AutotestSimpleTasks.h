#pragma once

#include "devtools/bot/AutotestTask.h"
#include "platform/core/Ref.h"

namespace carom {

class ScrollRect;

// A popup that only needs closing: its own button (named like the task's object) or the shared
// close button.
class AutotestJustClose : public AutotestTask {
 public:
  bool pressOwnPanelToClose = false;

  void queueTasks() override;
  void fillActionList() override;
  void pressToClose();
};

// A screen that ends by itself.
class AutotestJustWait : public AutotestTask {
 public:
  void queueTasks() override;
  void fillActionList() override;
};

// A panel closed by a tap on the panel itself.
class AutotestTapSelf : public AutotestTask {
 public:
  void queueTasks() override;
  void fillActionList() override;
  void tapSelf() { pressButtonWithName(gameObject()->name()); }
};

// A lesson's highlight: presses one of the buttons it shows.
class AutotestHighlightPanel : public AutotestTask {
 public:
  void queueTasks() override;
  void fillActionList() override;
  void pickButton();
};

// A long scrolling screen: scrolls somewhere, then presses any button there is.
class AutotestHeroesJourneyPanel : public AutotestTask {
 public:
  Ref<ScrollRect> scrollRect;

  void queueTasks() override;
  void scrollSomewhere();
  void pressAnyButton();
};

}  // namespace carom
