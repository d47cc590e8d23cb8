/*
 * Answers the map and event questions as if no event were running, whatever level or map id is
 * passed in. The answers agree with each other: the type is none, the world is null, each level
 * test is false and progress is 0.
 */
#include "playfield/director/services/MapAndEvents.h"

#include "levels/catalogue/WorldMeta.h"

namespace carom {
namespace {

constexpr const char* kMapAndEventsName = "MapAndEvents";

}  // namespace

MapAndEvents::EventType MapAndEvents::currentEventType() {
  standingIn(kMapAndEventsName);
  return EventType::none;
}

// Null is the normal answer here, so callers must test the pointer before using it.
std::shared_ptr<WorldMeta> MapAndEvents::currentEventWorld() {
  standingIn(kMapAndEventsName);
  return nullptr;
}

bool MapAndEvents::isDailySeededLevel(const LevelMeta&) {
  standingIn(kMapAndEventsName);
  return false;
}

bool MapAndEvents::isDailyChallengeLevel(const std::string&) {
  standingIn(kMapAndEventsName);
  return false;
}

bool MapAndEvents::isThreeStageLevel(const std::string&) {
  standingIn(kMapAndEventsName);
  return false;
}

bool MapAndEvents::isInsideSpecialEvent(const LevelMeta&) {
  standingIn(kMapAndEventsName);
  return false;
}

int MapAndEvents::threeStageProgress() {
  standingIn(kMapAndEventsName);
  return 0;
}

void MapAndEvents::resetThreeStageEventLevelProgress() { standingIn(kMapAndEventsName); }
void MapAndEvents::unloadActiveEvent() { standingIn(kMapAndEventsName); }
void MapAndEvents::switchToMapMain() { standingIn(kMapAndEventsName); }

}  // namespace carom
