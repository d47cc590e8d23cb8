#pragma once

#include <string>

#include "playfield/director/services/ServiceSlot.h"

namespace carom {

// What the director asks of the online services: player segments, leaderboards
// and the rate-me reward. The level analytics go through PlayAnalytics. The neutral
// form does nothing.
class OnlineServices : public ServiceSlot<OnlineServices> {
 public:
  virtual ~OnlineServices() = default;
  virtual void gameDidStart(int levelNumber, bool isMainMap);
  virtual void gameDidEnd();
  virtual void setPlayerHasFailedAtLeastOneLevel();
  virtual void bootLeaderboards();
  virtual void grantPendingRateReward();
};

}  // namespace carom
