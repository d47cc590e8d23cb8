#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Text;

// The map's calendar button: counts down to the next UTC midnight while shown and opens the
// active calendar. Main thread only.
class CalendarCalloutButton : public Component {
 public:
  Ref<Text> countdownTimerText;

  void calendarButtonWasPressed();

 protected:
  void onEnable() override;
  void onDisable() override { running_ = false; }
  void update() override;

 private:
  void step();

  bool running_ = false;
  double nextStep_ = 0.0;
};

}  // namespace carom
