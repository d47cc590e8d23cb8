#pragma once

#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace carom {

// A label that counts the ball-pattern offer down once a second while it shows.
class SpecialOfferWumbleCountdown : public Component {
 public:
  Ref<Text> countdownTimerText;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  Routine refreshCountdown();
  RoutineHandle refreshing_;
};

}  // namespace carom
