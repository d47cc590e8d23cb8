#pragma once

#include <string_view>

namespace carom {

// The analytics events of the wallet (coins and loadout boxes spent and acquired) and of the
// powerups and boosts (granted and used). The online
// services install the real sender; with none installed, `instance()` is null and the wallet sends
// nothing (analytics are optional by design, so the absence is no error). The base sends nothing.
class PlayAnalytics {
 public:
  virtual ~PlayAnalytics() = default;

  // The sender in force, or null.
  static PlayAnalytics* instance();
  // Installs a sender (null removes it). The caller keeps it alive while installed.
  static void install(PlayAnalytics* analytics);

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
