#pragma once

#include <string>
#include <string_view>

#include "engine/slots/ServiceSlot.h"
#include "platform/core/Component.h"
#include "playfield/director/services/OnlineServices.h"
#include "playfield/director/services/PlayAnalytics.h"

namespace carom {

// Hands the director's level events, the wallet's coin and loadout-box events and the powerups'
// grants and uses to the analytics controller, and its level starts, ends and failures to the
// player segments; lets the analytics read the powerup stock and the powerups used in the level.
// Installs itself in the director's slots while it lives; the director's other online services
// stay neutral.
class DirectorAnalytics : public Component, public OnlineServices, public PlayAnalytics {
 public:
  void logEventLevelStart(int levelNumber, const std::string& revision, const std::string& mapId) override;
  void logEventLevelConclude(int levelNumber, const std::string& result, int score, int stars,
                             const std::string& revision, const std::string& mapId) override;
  void logEventConsumableSpent(std::string_view itemID, int amount, int balance) override;
  void logEventConsumableAcquired(std::string_view itemID, int amount, int balance, bool hardCurrency,
                                  std::string_view source) override;
  void logEventPowerupAcquired(std::string_view itemID, int amountAcquired, int amountTotal, int coinCost,
                               std::string_view source) override;
  void logEventPowerupUsed(std::string_view itemID, int amountUsed, int amountTotal) override;
  void gameDidStart(int levelNumber, bool isMainMap) override;
  void gameDidEnd() override;
  void setPlayerHasFailedAtLeastOneLevel() override;
  // The platform leaderboards boot with the director.
  void bootLeaderboards() override;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  SlotHandle onlineSlot_;
  SlotHandle analyticsSlot_;
};

}  // namespace carom
