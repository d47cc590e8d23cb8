#pragma once

#include "meta/map/MapEvents.h"

namespace carom {

class EventsController;

// The map's questions about the current event, answered by the events controller.
class EventsOnMap : public MapEvents {
 public:
  explicit EventsOnMap(EventsController& events) : events_(events) {}

  std::optional<std::string> currentEventId() override;
  bool currentEventIsAvailableToPlay() override;
  bool loadEventMapSection() override;
  void unloadActiveEvent() override;
  std::optional<EventSounds> currentEventSounds() override;
  bool currentEventNamesStartNarrative() override;

 private:
  EventsController& events_;
};

}  // namespace carom
