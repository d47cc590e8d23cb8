#pragma once

#include <functional>
#include <string>

#include "engine/slots/ServiceSlot.h"

namespace carom {

// What the level screens ask of the events, the heroes journey, the boosts and the notification
// prompt, none of which stands in the game yet (a level starts through the map's `LevelStartGate`).
// The neutral form says once that it stands in: no heroes journey, no boost due, the notification
// prompt completes at once, and the flows it cannot open end where they are.
class ScreenNeighbours : public ServiceSlot<ScreenNeighbours> {
 public:
  using Action = std::function<void()>;

  virtual ~ScreenNeighbours() = default;

  virtual void showFailThreeStageEvent();
  virtual void showThreeStageEvent();
  virtual void showDailySeededEvent();
  virtual void showDailyChallengeEvent();
  virtual bool isPlayingFromHeroesJourney();
  virtual void showHeroesJourney();
  // The boost type (BoostType as an integer, 0 for none) due for a callout at this level.
  virtual int boostTypeForCallout(int levelNumber, const std::string& map);
  // Queues a boost for the next level start; 0 is ignored.
  virtual void addStartBoost(int boostType);
  virtual void clearStartingBoosts();
  virtual void tryShowPermissionPanel(Action completion);
};

}  // namespace carom
