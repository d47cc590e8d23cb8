#pragma once

#include <string_view>

#include "economy/analytics/EconomyAnalytics.h"
#include "engine/slots/ServiceSlot.h"
#include "platform/core/Component.h"

namespace carom {

// Hands the hearts' and the reward dispatcher's events to the analytics controller, and counts the
// options' sound switch presses. Installs itself while it lives.
class EconomyAnalyticsBridge : public Component, public EconomyAnalytics {
 public:
  void logEventOutOfHearts(int levelNumber, std::string_view revision, std::string_view mapID) override;
  void logEventItemAcquired(std::string_view itemID, int amount, int balance, int coinCost,
                            std::string_view source) override;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  SlotHandle analyticsSlot_;
};

}  // namespace carom
