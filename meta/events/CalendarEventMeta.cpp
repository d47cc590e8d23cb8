/*
 * Keeps one calendar's period, its items and the player's progress through them. Items are added
 * after construction, and a query by date walks them and lets each item decide whether it shows.
 * Taken items are recorded by id in a state list that is rewritten whole on each change, while
 * timed items take their completion from their event instead. Marking an item, or asking whether
 * it is complete or taken, first checks that it belongs to this calendar.
 */
#include "meta/events/CalendarEventMeta.h"

#include <algorithm>

#include "engine/commands/Command.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "foundation/clock/GameCalendar.h"
#include "foundation/clock/TimeController.h"
#include "foundation/clock/TrustedTimeSource.h"
#include "foundation/state/GameStateList.h"
#include "meta/events/TimedEventMeta.h"

namespace carom {
namespace {

std::string calendarColumn(const Command& line, int index) { return std::string(line[index].value_or("")); }

int calendarDayOf(DateTime date) { return GameCalendar::GetIntForDate(date); }

std::string dateText(DateTime date) { return GameCalendar::dateToStandardString(date); }

}  // namespace

CalendarEventMeta::CalendarEventMeta(const Command& line)
    : calendarId(calendarColumn(line, 1)),
      startDateUTC(TimeController::parseDate(calendarColumn(line, 2))),
      endDateUTC(TimeController::parseDate(calendarColumn(line, 3))),
      visibleInDevBuild(line.boolForArg(4)),
      visibleInReleaseBuild(line.boolForArg(5)),
      locKey(calendarColumn(line, 6)),
      eventPreviewImageName(calendarColumn(line, 7)),
      eventThemeImageName(calendarColumn(line, 8)),
      eventHeaderImageName(calendarColumn(line, 9)),
      stateList_(std::make_unique<GameStateList>(kStatePrefix + calendarId)) {
  // Values are read in the order saveState pushes them, the id list and then the flag; a change to
  // one side needs the same change on the other.
  completedEventItemIds = stateList_->nextStringList();
  hasSeenAvailableNowCallout = stateList_->nextBool(false);
}

CalendarEventMeta::~CalendarEventMeta() = default;

void CalendarEventMeta::saveState() {
  stateList_->reset();
  stateList_->pushListState(completedEventItemIds);
  stateList_->pushState(hasSeenAvailableNowCallout);
  stateList_->save(false);
}

std::shared_ptr<CalendarEventItemMeta> CalendarEventMeta::getEventItemForDate(DateTime date) const {
  // The first match wins, so where two items show on one date the earlier in the list hides the
  // later.
  for (const auto& item : itemsInCalendar) {
    if (item->isShowingOnDate(date)) return item;
  }
  return nullptr;
}

std::vector<std::shared_ptr<CalendarEventItemMeta>> CalendarEventMeta::getCalendarEventItems() const {
  return {itemsInCalendar.begin(), itemsInCalendar.end()};
}

void CalendarEventMeta::addEventItemToCalendar(std::shared_ptr<CalendarEventItemMeta> eventItem) {
  if (!eventItem) return;
  // Copied before the move below: the order in which call arguments are evaluated is not fixed,
  // and the pointer could be empty by the time its id was read.
  const std::string key = eventItem->itemId;
  itemsInCalendar.Add(std::move(eventItem), key);
}

bool CalendarEventMeta::owns(const CalendarEventItemMeta& eventItem) const {
  // Both must hold: the item names this calendar, and an item of that id has been added to it. The
  // match is by id, not by object.
  return AsciiCase::equal(eventItem.owningCalendarId, calendarId) && itemsInCalendar.containsKey(eventItem.itemId);
}

void CalendarEventMeta::markItemAsComplete(const CalendarEventItemMeta& eventItem) {
  if (!owns(eventItem)) return;
  // A repeat stops here, so this method stores an id once and does not save again.
  if (std::find(completedEventItemIds.begin(), completedEventItemIds.end(), eventItem.itemId) !=
      completedEventItemIds.end())
    return;
  completedEventItemIds.push_back(eventItem.itemId);
  saveState();
}

bool CalendarEventMeta::isItemComplete(const CalendarEventItemMeta* eventItem, DateTime theDate) const {
  if (eventItem == nullptr || !owns(*eventItem)) return false;
  if (eventItem->eventItemType == CalendarEventItemType::eventTimed) {
    const std::shared_ptr<TimedEventMeta> event = eventItem->timedEvent();
    if (!event) return false;
    // Once its end has passed, an event counts as complete even if it was not played; at the end
    // instant itself it is still open.
    return event->playerCompletedEvent || theDate > event->endDateUTC;
  }
  if (std::find(completedEventItemIds.begin(), completedEventItemIds.end(), eventItem->itemId) !=
      completedEventItemIds.end())
    return true;
  // A missed day counts as done; whole dates, so the order holds across New Year.
  return calendarDayOf(eventItem->displayDate) < calendarDayOf(theDate);
}

bool CalendarEventMeta::playerTookItem(const CalendarEventItemMeta& eventItem) const {
  if (!owns(eventItem)) return false;
  if (eventItem.eventItemType == CalendarEventItemType::eventTimed) {
    const std::shared_ptr<TimedEventMeta> event = eventItem.timedEvent();
    return event && event->playerCompletedEvent;
  }
  return std::find(completedEventItemIds.begin(), completedEventItemIds.end(), eventItem.itemId) !=
         completedEventItemIds.end();
}

bool CalendarEventMeta::isLastEventOnCalendar(const CalendarEventItemMeta& eventItem) const {
  const std::shared_ptr<CalendarEventItemMeta> last = getEventItemForDate(endDateUTC);
  if (!last) {
    KDebug::LogError("[CalendarEventMeta] calendar:[" + calendarId + "] null event found for end date:[" +
                     dateText(endDateUTC) + "]");
    return false;
  }
  // Compares addresses, so only the object held by this calendar matches, not a copy with the same
  // id.
  return last.get() == &eventItem;
}

bool CalendarEventMeta::isActive() const {
  TrustedTimeSource& clock = TrustedTimeSource::current();
  // Until the clock is ready the calendar is not active, which also holds back the callout.
  return clock.IsReady() && isActive(clock.UtcTime());
}

bool CalendarEventMeta::isCalendarEventOver() const { return endDateUTC < TrustedTimeSource::current().UtcTime(); }

bool CalendarEventMeta::canShowEventCallout() const { return isActive() && !hasSeenAvailableNowCallout; }

void CalendarEventMeta::availableNowCalloutSeen() {
  hasSeenAvailableNowCallout = true;
  saveState();
}

void CalendarEventMeta::validate() const {
  if (endDateUTC < startDateUTC) {
    KDebug::LogError("[CalendarEventMeta] Calendar event:[" + calendarId + "] has a start date:[" +
                     dateText(startDateUTC) + "] after its end date:[" + dateText(endDateUTC) + "]!");
    return;
  }
  DateTime day = startDateUTC;
  // The body runs before the test, so a calendar whose start equals its end still has its day
  // checked.
  do {
    if (!getEventItemForDate(day)) {
      KDebug::LogError("[CalendarEventMeta] Calendar event:[" + calendarId +
                       "] does not have a defined event item for date:[" + dateText(day) + "]");
    }
    day += std::chrono::days(1);
  } while (day < endDateUTC);
}

void CalendarEventMeta::forceEventDaysChange(int daysToChange) {
  startDateUTC += std::chrono::days(daysToChange);
  endDateUTC += std::chrono::days(daysToChange);
  KDebug::LogBlue("[CalendarEventMeta] days to change [" + std::to_string(daysToChange) + "] startDateUTC [" +
                  dateText(startDateUTC) + "] endDateUTC [" + dateText(endDateUTC) + "]");
  // The items move by the same number of days as the period, so each keeps its place in the
  // calendar; a negative count moves everything back.
  for (const auto& item : itemsInCalendar) item->moveDays(daysToChange);
  validate();
}

int CalendarEventMeta::CompareTo(const CalendarEventMeta& other) const {
  // The earlier end sorts first and the id breaks ties. The string comparison may return any
  // signed value, hence its reduction to -1, 0 or 1.
  if (endDateUTC != other.endDateUTC) return endDateUTC < other.endDateUTC ? -1 : 1;
  const int byId = calendarId.compare(other.calendarId);
  return byId < 0 ? -1 : (byId > 0 ? 1 : 0);
}

}  // namespace carom
