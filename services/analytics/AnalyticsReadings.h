#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace carom {

// What the analytics events read from subsystems that are not always present: the economy and the
// powerups install these at their boot. A reading left empty counts as its controller missing (0,
// "", -1 for the catalogue id, or no value where an event reports optional balances).
struct AnalyticsReadings {
  std::function<int()> heartsLeft;
  std::function<int()> totalPowerupCount;
  std::function<int()> powerupsUsedThisLevel;
  std::function<std::string()> powerupInventorySummary;
  std::function<std::string()> craftingInventorySummary;
  // The catalogue's integer id of an item id, or -1.
  std::function<int(std::string_view itemID)> catalogueItemIntegerId;

  // The process-wide readings.
  static AnalyticsReadings& shared();
};

}  // namespace carom
