#pragma once

#include <optional>
#include <string>

#include "engine/slots/ServiceSlot.h"

namespace carom {

// What the map asks of the events controller. The neutral form has no current event.
class MapEvents : public ServiceSlot<MapEvents> {
 public:
  struct EventSounds {
    std::string music;
    std::string ambient;
  };

  virtual ~MapEvents() = default;
  // The current event's id; none on the main map.
  virtual std::optional<std::string> currentEventId();
  // The current event is a map event that is not completed and runs now on trusted time.
  virtual bool currentEventIsAvailableToPlay();
  // Finds the current event's map template and hands it to MapController::loadEventMap; false when
  // there is no template (the map then goes on with the main map).
  virtual bool loadEventMapSection();
  // Clears the current event without touching the map.
  virtual void unloadActiveEvent();
  virtual std::optional<EventSounds> currentEventSounds();
  // The current event opens with a narrative chat.
  virtual bool currentEventNamesStartNarrative();
  // The name of the chat the current event opens with; none without one.
  virtual std::optional<std::string> currentEventStartNarrativeName();
};

}  // namespace carom
