#pragma once

#include <optional>

#include "economy/catalogue/ScheduledIAPOffer.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace carom {

// The map's button of a time-limited offer: the offer item's banner icon and, every second while it
// shows, the time to the offer's end. The map screen assigns the offer before it shows the button.
class TimeLimitedOfferCalloutButton : public Component {
 public:
  std::optional<ScheduledIAPOffer> timedOffer;
  Ref<Text> countdownTimerText;
  Ref<Image> offerIcon;

  void timeLimitedOfferButtonWasPressed();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  Routine refreshCountdown();
  RoutineHandle refreshing_;
};

}  // namespace carom
