/*
 * Turns one command line into a calendar item and answers which dates it shows on, which it is
 * highlighted on and how it is drawn. Items of the timed kind are given no date of their own: they
 * look their event up by id at each call and use its period, while the other kinds compare their
 * single day with the date asked about. An event that cannot be found leaves the item neither
 * shown nor highlighted.
 */
#include "meta/events/CalendarEventItemMeta.h"

#include <sstream>

#include "engine/commands/Command.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "foundation/clock/GameCalendar.h"
#include "meta/events/TimedEventMeta.h"

namespace carom {
namespace {

std::string column(const Command& line, int index) { return std::string(line[index].value_or("")); }

int dayOf(DateTime date) { return GameCalendar::GetIntForDate(date); }

}  // namespace

CalendarEventItemMeta::CalendarEventItemMeta(const Command& line, EventLookup events)
    : owningCalendarId(column(line, 1)),
      itemId(column(line, 2)),
      eventItemType(EventMetaData::fastParseCalendarEventItemType(column(line, 3), CalendarEventItemType::unknown)),
      itemTypeId(column(line, 4)),
      events_(std::move(events)) {
  const std::string rewards = column(line, 5);
  // The word none leaves the list empty; otherwise any run of spaces separates two rewards, so
  // extra spaces add no blank entries.
  if (!AsciiCase::equal(rewards, "none")) {
    std::istringstream words(rewards);
    for (std::string reward; words >> reward;) rewardsList.push_back(reward);
  }
  if (eventItemType != CalendarEventItemType::eventTimed) displayDate = GameCalendar::parseDate(column(line, 6), "yyyy-MM-dd");
}

std::shared_ptr<TimedEventMeta> CalendarEventItemMeta::timedEvent() const {
  // An item built without a lookup has no event, rather than throwing from an empty std::function.
  return events_ ? events_(itemTypeId) : nullptr;
}

bool CalendarEventItemMeta::isShowingOnDate(DateTime theDate) const {
  if (eventItemType != CalendarEventItemType::eventTimed) return dayOf(theDate) == dayOf(displayDate);
  const std::shared_ptr<TimedEventMeta> event = timedEvent();
  if (!event) {
    KDebug::LogError("[CalendarEventItemMeta] event item [" + itemId + "] setup with no associated timed event!");
    return false;
  }
  // The daily kinds show on every date whatever their period says; the highlight still keeps to
  // the period.
  if (event->eventType == TimedEventType::dailyChallenge || event->eventType == TimedEventType::dailySeeded) return true;
  return event->startDateUTC <= theDate && theDate <= event->endDateUTC;
}

// Whole dates, so a calendar across New Year compares its days in order.
bool CalendarEventItemMeta::isHighlightedOnDate(DateTime theDate) const {
  if (eventItemType != CalendarEventItemType::eventTimed) return dayOf(theDate) == dayOf(displayDate);
  const std::shared_ptr<TimedEventMeta> event = timedEvent();
  return event && event->startDateUTC <= theDate && theDate <= event->endDateUTC;
}

CalendarDisplayType CalendarEventItemMeta::GetCalendarDisplayType(DateTime dateInCalendar) const {
  const std::shared_ptr<TimedEventMeta> event =
      eventItemType == CalendarEventItemType::eventTimed ? timedEvent() : nullptr;
  if (!event) {
    KDebug::LogError("[CalendarEventItemMeta] [" + itemId +
                     "] Attempting to get a calendar display type for invalid item type " +
                     std::to_string(static_cast<int>(eventItemType)));
    return CalendarDisplayType::Normal;
  }
  const int day = dayOf(dateInCalendar);
  // The start is tested first, so an event that begins and ends on one day is drawn as a start.
  // Days outside the period fall through to the middle, as nothing here checks the range.
  if (day == dayOf(event->startDateUTC)) return CalendarDisplayType::GroupedStart;
  if (day == dayOf(event->endDateUTC)) return CalendarDisplayType::GroupedEnd;
  return CalendarDisplayType::GroupedMiddle;
}

void CalendarEventItemMeta::moveDays(int days) {
  const auto shift = std::chrono::days(days);
  if (eventItemType == CalendarEventItemType::eventTimed) {
    // The new period is written into the event object itself, so other holders of that event see
    // the shift too.
    if (const std::shared_ptr<TimedEventMeta> event = timedEvent()) {
      event->startDateUTC += shift;
      event->endDateUTC += shift;
      KDebug::LogLtBlue("[CalendarEventMeta] eventItem [" + itemId + "] displayDates [" +
                        GameCalendar::dateToStandardString(event->startDateUTC) + " - " +
                        GameCalendar::dateToStandardString(event->endDateUTC) + "]");
    }
    return;
  }
  displayDate += shift;
  KDebug::LogBlue("[CalendarEventMeta] eventItem [" + itemId + "] displayDate [" +
                  GameCalendar::dateToStandardString(displayDate) + "]");
}

}  // namespace carom
