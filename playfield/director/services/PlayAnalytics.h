#pragma once

#include <string_view>

#include "engine/slots/ServiceSlot.h"

namespace carom {

// The analytics events of the wallet (coins and loadout boxes spent and acquired) and of the
// powerups and boosts (granted and used). The online
// services install the real sender; with none installed, `ifInstalled()` is null and the wallet sends
// nothing (analytics are optional by design, so the absence is no error). The base sends nothing.
class PlayAnalytics : public ServiceSlot<PlayAnalytics> {
 public:
  virtual ~PlayAnalytics() = default;

  // "EVENT_CONSUMABLE_SPENT".
  virtual void logEventConsumableSpent(std::string_view /*itemID*/, int /*amount*/, int /*balance*/) {}
  // "EVENT_CONSUMABLE_ACQUIRED"; source is "paid" or "earned".
  virtual void logEventConsumableAcquired(std::string_view /*itemID*/, int /*amount*/, int /*balance*/,
                                          bool /*hardCurrency*/, std::string_view /*source*/) {}
  // "EVENT_POWERUP_ACQUIRED"; coinCost is what the player paid, 0 for gifts.
  virtual void logEventPowerupAcquired(std::string_view /*itemID*/, int /*amountAcquired*/, int /*amountTotal*/,
                                       int /*coinCost*/, std::string_view /*source*/) {}
  // "EVENT_POWERUP_USED".
  virtual void logEventPowerupUsed(std::string_view /*itemID*/, int /*amountUsed*/, int /*amountTotal*/) {}
};

}  // namespace carom
