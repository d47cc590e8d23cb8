#pragma once

#include <memory>

#include "foundation/clock/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Image;
class LocalizedUIDynamicText;
class TimedEventMeta;

// The card the events list shows while no event row does, so a day between events still says
// something: no event runs now, and which one starts next and in how many days. Main thread only.
class EventsListEmptyNote : public Component {
 public:
  // "<1> starts in <2> days." with the event's title and the day count.
  static constexpr const char* kNextEventKey = "events_none_next";
  // The next event starts within a day.
  static constexpr const char* kNextEventTodayKey = "events_none_next_today";
  // Nothing is scheduled after now.
  static constexpr const char* kNothingScheduledKey = "events_none_later";

  Ref<Image> nextEventPreview;
  Ref<LocalizedUIDynamicText> nextEventText;

  // Draws the card for the soonest event still to start, or for none.
  void showNextEvent(const std::shared_ptr<TimedEventMeta>& next, DateTime now);
};

}  // namespace carom
