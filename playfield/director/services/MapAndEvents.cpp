#include "playfield/director/services/MapAndEvents.h"

#include "levels/catalogue/WorldMeta.h"

namespace carom {
namespace {

constexpr const char* kName = "MapAndEvents";

}  // namespace

MapAndEvents::EventType MapAndEvents::currentEventType() {
  standingIn(kName);
  return EventType::none;
}

std::shared_ptr<WorldMeta> MapAndEvents::currentEventWorld() {
  standingIn(kName);
  return nullptr;
}

bool MapAndEvents::isDailySeededLevel(const LevelMeta&) {
  standingIn(kName);
  return false;
}

bool MapAndEvents::isDailyChallengeLevel(const std::string&) {
  standingIn(kName);
  return false;
}

bool MapAndEvents::isThreeStageLevel(const std::string&) {
  standingIn(kName);
  return false;
}

bool MapAndEvents::isInsideSpecialEvent(const LevelMeta&) {
  standingIn(kName);
  return false;
}

int MapAndEvents::threeStageProgress() {
  standingIn(kName);
  return 0;
}

void MapAndEvents::resetThreeStageEventLevelProgress() { standingIn(kName); }
void MapAndEvents::unloadActiveEvent() { standingIn(kName); }
void MapAndEvents::switchToMapMain() { standingIn(kName); }

}  // namespace carom
