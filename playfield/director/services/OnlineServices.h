#pragma once

#include <string>

#include "engine/slots/ServiceSlot.h"

namespace carom {

// What the director asks of the online services: level analytics, player segments, leaderboards
// and the rate-me reward. The neutral form sends nothing.
class OnlineServices : public ServiceSlot<OnlineServices> {
 public:
  virtual ~OnlineServices() = default;
  // "EVENT_LEVEL_START".
  virtual void logEventLevelStart(int levelNumber, const std::string& revision, const std::string& mapId);
  // "EVENT_LEVEL_CONCLUDE"; result is "W", "L" or "X".
  virtual void logEventLevelConclude(int levelNumber, const std::string& result, int score, int stars,
                                     const std::string& revision, const std::string& mapId);
  virtual void gameDidStart(int levelNumber, bool isMainMap);
  virtual void gameDidEnd();
  virtual void setPlayerHasFailedAtLeastOneLevel();
  virtual void bootLeaderboards();
  virtual void grantPendingRateReward();
};

}  // namespace carom
