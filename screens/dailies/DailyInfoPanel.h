#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class StartWithBoostButton;

// What the two daily entry screens share: the start-of-level boost toggles, the close button that
// cancels (the day's event stops being current), and the play button that queues the toggled
// boosts before the screen starts today's level.
class DailyInfoPanel : public PanelComponent {
 public:
  std::vector<Ref<StartWithBoostButton>> boostButtons;

  void playDidPress();
  void cancelWasPressed();

 protected:
  void panelWillMoveIn() override;
  void panelWillReShow() override;
  void panelWillMoveOut() override;

  // Draws what the screen shows beside the boosts (the seeded screen's tier badge).
  virtual void drawDetails() {}
  virtual void startTodaysLevel() = 0;

 private:
  void installCloseHandler();
};

}  // namespace carom
