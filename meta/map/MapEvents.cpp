/*
 * Gives the map its answers while no event is current: each method calls standingIn under one
 * shared name, and those with a result return false or an empty optional, so a caller takes its
 * path for the main map.
 */
#include "meta/map/MapEvents.h"

namespace carom {
namespace {

constexpr const char* kMapEventsName = "MapEvents";

}  // namespace

std::optional<std::string> MapEvents::currentEventId() {
  standingIn(kMapEventsName);
  return std::nullopt;
}

bool MapEvents::currentEventIsAvailableToPlay() {
  standingIn(kMapEventsName);
  return false;
}

bool MapEvents::loadEventMapSection() {
  standingIn(kMapEventsName);
  return false;
}

void MapEvents::unloadActiveEvent() { standingIn(kMapEventsName); }

std::optional<MapEvents::EventSounds> MapEvents::currentEventSounds() {
  standingIn(kMapEventsName);
  return std::nullopt;
}

bool MapEvents::currentEventNamesStartNarrative() {
  standingIn(kMapEventsName);
  return false;
}

std::optional<std::string> MapEvents::currentEventStartNarrativeName() {
  standingIn(kMapEventsName);
  return std::nullopt;
}

}  // namespace carom
