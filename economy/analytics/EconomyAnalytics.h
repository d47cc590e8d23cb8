#pragma once

#include <string_view>

#include "engine/slots/ServiceSlot.h"

namespace carom {

// The analytics events of the hearts and the reward dispatcher. The online services install the real
// sender; with none installed, `ifInstalled()` is null and nothing is sent (analytics are optional, so
// the absence is no error). The base sends nothing. Main thread only.
class EconomyAnalytics : public ServiceSlot<EconomyAnalytics> {
 public:
  virtual ~EconomyAnalytics() = default;

  // "EVENT_OUT_OF_HEARTS": the level being played or last played (0 and empty texts without one).
  virtual void logEventOutOfHearts(int /*levelNumber*/, std::string_view /*revision*/, std::string_view /*mapID*/) {}
  // "EVENT_ITEM_ACQUIRED": `balance` is the count held after the grant, `coinCost` the coins paid.
  virtual void logEventItemAcquired(std::string_view /*itemID*/, int /*amount*/, int /*balance*/, int /*coinCost*/,
                                    std::string_view /*source*/) {}
  // The chest-reward event: who gave the chest, its coins and its other rewards as text.
  virtual void logEventChestReward(std::string_view /*source*/, int /*coins*/, std::string_view /*otherRewards*/) {}
};

}  // namespace carom
