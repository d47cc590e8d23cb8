#include "meta/map/MapEvents.h"

namespace carom {
namespace {

constexpr const char* kName = "MapEvents";

}  // namespace

std::optional<std::string> MapEvents::currentEventId() {
  standingIn(kName);
  return std::nullopt;
}

bool MapEvents::currentEventIsAvailableToPlay() {
  standingIn(kName);
  return false;
}

bool MapEvents::loadEventMapSection() {
  standingIn(kName);
  return false;
}

void MapEvents::unloadActiveEvent() { standingIn(kName); }

std::optional<MapEvents::EventSounds> MapEvents::currentEventSounds() {
  standingIn(kName);
  return std::nullopt;
}

bool MapEvents::currentEventNamesStartNarrative() {
  standingIn(kName);
  return false;
}

std::optional<std::string> MapEvents::currentEventStartNarrativeName() {
  standingIn(kName);
  return std::nullopt;
}

}  // namespace carom
