#pragma once

#include "screens/dailies/DailyInfoPanel.h"

namespace carom {

// The daily challenge's entry screen, "DailyChallengeInfoPanel": today's challenge with the boost
// toggles; play starts the day's level through the map screen's start check. Opened without a
// context by the events controller once today's challenge is the current event.
class DailyChallengeInfoPanel : public DailyInfoPanel {
 public:
  static constexpr const char* kPanelName = "DailyChallengeInfoPanel";

 protected:
  void startTodaysLevel() override;
};

}  // namespace carom
