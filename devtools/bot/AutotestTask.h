#pragma once

#include <string_view>
#include <vector>

#include "devtools/bot/AutotestAction.h"
#include "devtools/bot/AutotestController.h"
#include "platform/core/Ref.h"
#include "platform/core/Component.h"

namespace carom {

class Button;

// What the test bot does on one screen; it sits on the screen's panel. The controller asks it to
// queue its next actions; a script asks it for the named actions it offers.
class AutotestTask : public Component {
 public:
  std::vector<AutotestAction> actions;

  AutotestTask() { actions.reserve(8); }

  // Nothing queued for the previous screen may run on this one.
  virtual void panelWillMoveIn();
  // Appends the task's next actions to the controller's work queue.
  virtual void queueTasks() {}
  // Appends one named action to `actions` for everything the task can do on its screen.
  virtual void fillActionList() {}

  // The task's own actions, then a press of every other button showing on its screen by its name
  // in square brackets, so that a script can reach any button a player sees.
  const std::vector<AutotestAction>& actionsAvailable();
  void pressButton(Button* button);
  void pressButtonWithName(std::string_view name);
  void pressClose();

 protected:
  void awake() override;
  void offerShowingButtons();
  // The scene's controller; none without one.
  static AutotestController* controller();
  // Queues a call of `method` on this task; dropped when the task is gone by then.
  template <class T>
  void queue(void (T::*method)());
};

template <class T>
void AutotestTask::queue(void (T::*method)()) {
  AutotestController* bot = controller();
  if (bot == nullptr) return;
  bot->queueTask([self = Ref<T>(static_cast<T*>(this)), method] {
    if (T* task = self.get()) (task->*method)();
  });
}

}  // namespace carom
