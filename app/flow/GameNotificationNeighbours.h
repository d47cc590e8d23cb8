#pragma once

#include "services/notifications/NotificationNeighbours.h"

namespace carom {

// What the reminders read of the hearts, the free gifts, crafting, the events, the calendar and the
// map screen at the moment the game goes to the background.
class GameNotificationNeighbours : public NotificationNeighbours {
 public:
  int missingHearts() override;
  double heartRegenerationSeconds() override;
  bool dailyGiftDue() override;
  std::optional<DateTime> freeGiftTime() override;
  bool craftingReady() override;
  bool dailyLeaderboardPrizeComplete() override;
  std::vector<NotificationMapEvent> mapEvents() override;
  std::vector<DateTime> calendarGiftDates() override;
  bool mapCalloutPending() override;
};

}  // namespace carom
