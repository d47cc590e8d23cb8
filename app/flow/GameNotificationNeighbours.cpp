/*
 * Collects what the reminders need from the controllers of the running game, reading them anew on
 * each call and storing nothing. A missing controller means there is nothing to remind of: zero,
 * false, no time or an empty list. The free gift is reported by one of two functions, chosen by a
 * setting that both read.
 */
#include "app/flow/GameNotificationNeighbours.h"

#include <algorithm>

#include "economy/crafting/CraftingController.h"
#include "economy/freegift/FreeGiftPanel.h"
#include "economy/hearts/LifeController.h"
#include "engine/config/EnvironmentController.h"
#include "foundation/clock/GameCalendar.h"
#include "meta/events/CalendarEventItemMeta.h"
#include "meta/events/CalendarEventMeta.h"
#include "meta/events/DailyEvents.h"
#include "meta/events/EventCalendars.h"
#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"
#include "meta/mapscreen/MapPanel.h"

namespace carom {
namespace {

// True is passed as the default, so the once-daily mode applies unless the setting says otherwise.
bool freeGiftsOnceDaily() { return EnvironmentController::instance().boolForKey("free gift only once daily", true); }

}  // namespace

int GameNotificationNeighbours::missingHearts() {
  const LifeController* hearts = LifeController::instance();
  // Infinite lives count as nothing missing, whatever number is left.
  if (hearts == nullptr || hearts->hasInfiniteLives()) return 0;
  // With 5 at most and 3 left the answer is 2; with 6 left the difference of -1 is raised to 0.
  return std::max(0, hearts->maxLives() - hearts->livesLeft());
}

double GameNotificationNeighbours::heartRegenerationSeconds() {
  const LifeController* hearts = LifeController::instance();
  return hearts ? hearts->lifeRegenerationTime() : 0.0;
}

bool GameNotificationNeighbours::dailyGiftDue() {
  // Needs the once-daily mode, while freeGiftTime() needs the opposite, so one gift isn't reported
  // by both under the same setting.
  return freeGiftsOnceDaily() && FreeGiftPanel::isEligibleForFreeGift();
}

std::optional<DateTime> GameNotificationNeighbours::freeGiftTime() {
  if (freeGiftsOnceDaily() || !FreeGiftPanel::isEligibleForFreeGift()) return std::nullopt;
  return GameCalendar::nextFreeGiftTime("");
}

bool GameNotificationNeighbours::craftingReady() {
  const CraftingController* crafting = CraftingController::instance();
  return crafting && crafting->areAnyPatternsAvailableForCrafting();
}

bool GameNotificationNeighbours::dailyLeaderboardPrizeComplete() {
  const EventsController* events = EventsController::ifPresent();
  return events && events->dailies().isTodaysSeededPrizeComplete();
}

std::vector<NotificationMapEvent> GameNotificationNeighbours::mapEvents() {
  std::vector<NotificationMapEvent> running;
  const EventsController* events = EventsController::ifPresent();
  if (events == nullptr || !events->areAnyEventsVisibleInList()) return running;
  for (const auto& event : events->getAllVisibleEvents()) {
    // An event whose levels are all completed gives the player nothing to return for, so it is
    // left out.
    if (event->hasCompletedAllLevels()) continue;
    running.push_back({event->eventId, event->eventIdForLevelConfig, event->startDateUTC, event->endDateUTC});
  }
  return running;
}

std::vector<DateTime> GameNotificationNeighbours::calendarGiftDates() {
  std::vector<DateTime> dates;
  const EventsController* events = EventsController::ifPresent();
  const auto calendar = events ? events->calendars().getActiveCalendarEvent() : nullptr;
  if (calendar == nullptr) return dates;
  // Read once before the loop, so all items are measured against the same moment.
  const DateTime now = GameCalendar::timeNow();
  for (const auto& item : calendar->getCalendarEventItems()) {
    // Only free items still to come are kept; one whose date equals the present moment is already
    // left out.
    if (item->isFree() && item->displayDate > now) dates.push_back(item->displayDate);
  }
  return dates;
}

bool GameNotificationNeighbours::mapCalloutPending() { return MapPanel::hasMapCalloutsToShow(); }

}  // namespace carom
