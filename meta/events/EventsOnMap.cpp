/*
 * Answers the map's questions from the events controller's current event, looked up afresh on each
 * call and not kept here. With no current event, the checks made here give false or nullopt; the
 * event id, loading and unloading go straight to the controller.
 */
#include "meta/events/EventsOnMap.h"

#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"

namespace carom {

std::optional<std::string> EventsOnMap::currentEventId() { return events_.currentEventId(); }

bool EventsOnMap::currentEventIsAvailableToPlay() {
  const TimedEventMeta* event = events_.currentEvent.get();
  return event != nullptr && event->eventType == TimedEventType::map && event->isEventAvailableToPlay();
}

// The pointer is passed on unchecked, so it is null when no event is current.
bool EventsOnMap::loadEventMapSection() { return events_.loadEventMapSection(events_.currentEvent.get()); }

void EventsOnMap::unloadActiveEvent() { events_.dropActiveEvent(); }

std::optional<MapEvents::EventSounds> EventsOnMap::currentEventSounds() {
  const TimedEventMeta* event = events_.currentEvent.get();
  if (event == nullptr) return std::nullopt;
  return EventSounds{event->musicSoundEvent, event->ambientSoundEvent};
}

bool EventsOnMap::currentEventNamesStartNarrative() {
  const TimedEventMeta* event = events_.currentEvent.get();
  return event != nullptr && !event->startNarrativeName.empty();
}

}  // namespace carom
