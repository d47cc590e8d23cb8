#pragma once

#include <optional>
#include <string>

#include "playfield/director/services/ServiceSlot.h"

namespace carom {

// What the level screens ask of the map screen and its events: the one gate every level start goes
// through, its tabs, the heroes journey it returns to and the event screens that replace a level
// screen. The map screen installs its own; the neutral form
// starts nothing and says so once.
class MapScreenGate : public ServiceSlot<MapScreenGate> {
 public:
  virtual ~MapScreenGate() = default;
  // Checks the hearts and starts the level (or shows the refill panels).
  virtual void tryStartLevel(int level, std::optional<std::string> revision, std::optional<std::string> map);
  virtual void hideTabs();
  virtual bool isPlayingFromHeroesJourney();
  virtual void showHeroesJourney();
  virtual void showDailyChallengeEvent();
  virtual void showThreeStageEvent();
};

}  // namespace carom
