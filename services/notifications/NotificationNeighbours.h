#pragma once

#include <optional>
#include <vector>

#include "engine/slots/ServiceSlot.h"
#include "foundation/clock/DateTime.h"
#include "services/notifications/NotificationSchedule.h"

namespace carom {

// What the reminders read of the hearts, the gifts, crafting, the events and the map screen, which
// stand above the online services. The neutral form has nothing missing, ready or running, so only
// the come-back reminders and the star chest (read from the level catalogue) go out until the
// others answer.
class NotificationNeighbours : public ServiceSlot<NotificationNeighbours> {
 public:
  virtual ~NotificationNeighbours() = default;

  virtual int missingHearts() { return 0; }
  virtual double heartRegenerationSeconds() { return 0.0; }
  virtual bool dailyGiftDue() { return false; }
  // When the next free gift is due, when one is.
  virtual std::optional<DateTime> freeGiftTime() { return std::nullopt; }
  virtual bool craftingReady() { return false; }
  virtual bool dailyLeaderboardPrizeComplete() { return false; }
  virtual std::vector<NotificationMapEvent> mapEvents() { return {}; }
  virtual std::vector<DateTime> calendarGiftDates() { return {}; }
  // The map screen has an event callout waiting to show.
  virtual bool mapCalloutPending() { return false; }
};

}  // namespace carom
