#pragma once

#include <memory>
#include <string>

#include "engine/slots/ServiceSlot.h"

namespace carom {

class LevelMeta;
class WorldMeta;

// What the director asks of the map and the timed events. The neutral form has no active event and
// leaves the interface group alone.
class MapAndEvents : public ServiceSlot<MapAndEvents> {
 public:
  enum class EventType { none = 0, map = 1, threeStage = 2 };

  virtual ~MapAndEvents() = default;
  virtual EventType currentEventType();
  // The active event's world, or none.
  virtual std::shared_ptr<WorldMeta> currentEventWorld();
  virtual bool isDailySeededLevel(const LevelMeta& level);
  virtual bool isDailyChallengeLevel(const std::string& mapId);
  virtual bool isThreeStageLevel(const std::string& mapId);
  virtual bool isInsideSpecialEvent(const LevelMeta& level);
  virtual int threeStageProgress();
  virtual void resetThreeStageEventLevelProgress();
  virtual void unloadActiveEvent();
  virtual void switchToMapMain();
};

}  // namespace carom
