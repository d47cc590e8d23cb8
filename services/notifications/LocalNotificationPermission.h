#pragma once

#include <functional>

#include "ui/panels/PanelComponent.h"

namespace carom {

// The question whether the game may send reminders (panel "LocalNotificationPermission"): yes and
// no are final answers, later (also the close button and the back key) asks again another time.
// Each closes the panel and then runs the completion it was opened with, once.
class LocalNotificationPermission : public PanelComponent {
 public:
  std::function<void()> completion;

  static void registerTemplate();

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelDidMoveOut() override;
  void yesButtonWasPressed();
  void noButtonWasPressed();
  void maybeButtonWasPressed();

 private:
  void close();
  bool closing_ = false;
};

}  // namespace carom
