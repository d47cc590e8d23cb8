#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Text;

// The heroes journey's row in the events list, last among the rows while the journey is open: the
// stars won of all the main map offers, and a button onto the journey screen.
class EventsListHeroesJourneyItem : public Component {
 public:
  Ref<Text> totalStarsCountLabel;
  Ref<Text> headerText;

  void heroesJourneyEventButtonWasPressed();

 protected:
  void onEnable() override;
};

}  // namespace carom
