#pragma once

#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace carom {

// The map's button of the rotating offer: the offer's banner icon and, every 5 seconds while it
// shows, the time left of the offer (empty once the period is over). A press opens the offer.
class SpecialOfferCalloutButton : public Component {
 public:
  static constexpr float kRefreshSeconds = 5.0f;

  Ref<Text> countdownTimerText;
  Ref<Image> offerIcon;

  void buttonWasPressed();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  Routine refreshCountdown();
  RoutineHandle refreshing_;
};

}  // namespace carom
