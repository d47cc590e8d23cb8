#pragma once

#include <any>

#include "platform/core/Ref.h"
#include "screens/dailies/DailyInfoPanel.h"

namespace carom {

class DailySeededBadgeDisplay;

// The daily seeded level's entry screen, "DailySeededInfoPanel": the player's tier badge as last
// read from the backend, the boost toggles, and play, which starts level 1 of the daily seeded map
// (its rows seeded with today's local date). Opened by the events controller with the stored tier
// as its context, which the screen does not read: it draws the controller's tier.
class DailySeededInfoPanel : public DailyInfoPanel {
 public:
  static constexpr const char* kPanelName = "DailySeededInfoPanel";

  Ref<DailySeededBadgeDisplay> tierBadge;

  void setPanelContext(const std::any&) override {}

 protected:
  void drawDetails() override;
  void startTodaysLevel() override;
};

}  // namespace carom
