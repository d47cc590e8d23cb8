/*
 * Keeps the list of calendars that command lines build up and answers from it which calendar runs
 * now. A calendar's line has to come before the lines of its items, because an item is accepted
 * only when its owning calendar is already listed. Timed and daily items also need their event to
 * be known by then, and offers their store item. The active calendar is worked out afresh on each
 * question from the list and the current time, so a redefinition or a forced date shows at once.
 */
#include "meta/events/EventCalendars.h"

#include <algorithm>

#include "economy/catalogue/EconomyController.h"
#include "engine/commands/Command.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "foundation/clock/TimeController.h"
#include "meta/events/CalendarEventItemMeta.h"
#include "meta/events/CalendarEventMeta.h"
#include "meta/events/EventTypes.h"
#include "meta/events/EventsController.h"

namespace carom {

EventCalendars::EventCalendars(EventsController& events) : events_(events) {}

EventCalendars::~EventCalendars() = default;

bool EventCalendars::canShowCalendarEvent() {
  // The kind of build picks the key, and a configuration without that key counts as off.
  return EnvironmentController::instance().boolForKey(
      EventsController::developmentBuild ? "show calendar event in dev" : "show calendar event in release", false);
}

std::shared_ptr<CalendarEventItemMeta> EventCalendars::newItem(const Command& theCommand) const {
  // The item receives a way to look events up, not an event. The lambda holds a plain pointer, so
  // the events controller must outlive the items made here.
  const EventsController* events = &events_;
  return std::make_shared<CalendarEventItemMeta>(
      theCommand, [events](std::string_view eventId) { return events->timedEventMetaWithId(eventId); });
}

void EventCalendars::defineCalendarEvent(const Command& theCommand) {
  auto calendar = std::make_shared<CalendarEventMeta>(theCommand);
  const auto sameId = [&](const auto& known) { return AsciiCase::equal(known->calendarId, calendar->calendarId); };
  if (const auto old = std::find_if(calendarEvents.begin(), calendarEvents.end(), sameId); old != calendarEvents.end()) {
    // The old items move over while they still stand for something.
    for (const auto& item : (*old)->getCalendarEventItems()) {
      if (isCalenderItemValid(item.get())) calendar->addEventItemToCalendar(item);
    }
    // Erased only after the items have moved: the validity check looks for the owning calendar in
    // this same list, and with the old one gone first no item would pass.
    calendarEvents.erase(old);
  }
  const bool visible = EventsController::developmentBuild ? calendar->visibleInDevBuild : calendar->visibleInReleaseBuild;
  // A calendar hidden in this build is not listed, so the items just moved into it go with it, and
  // item lines that follow for it are refused with a warning.
  if (visible) calendarEvents.push_back(std::move(calendar));
}

void EventCalendars::defineCalendarEventItem(const Command& theCommand) {
  const std::shared_ptr<CalendarEventItemMeta> item = newItem(theCommand);
  if (!isCalenderItemValid(item.get())) {
    KDebug::LogWarning("[EventsController] Defined an invalid calendar item [" + item->itemId + "|" +
                       std::to_string(static_cast<int>(item->eventItemType)) + "] for calendar [" +
                       item->owningCalendarId + "]");
    return;
  }
  // The validity check has just found the owning calendar in the same list by the same comparison,
  // so this lookup does not come back null.
  getCalendarEventWithId(item->owningCalendarId)->addEventItemToCalendar(item);
}

bool EventCalendars::isCalenderItemValid(const CalendarEventItemMeta* item) const {
  if (item == nullptr) return false;
  const bool hasCalendar = std::any_of(calendarEvents.begin(), calendarEvents.end(), [&](const auto& calendar) {
    return AsciiCase::equal(calendar->calendarId, item->owningCalendarId);
  });
  if (!hasCalendar) return false;
  // Timed and daily items stand for an event and offers for a store item, which must exist. The
  // other kinds, an unknown one included, need nothing beyond their calendar.
  switch (item->eventItemType) {
    case CalendarEventItemType::eventTimed:
    case CalendarEventItemType::eventDaily:
      return events_.timedEventMetaWithId(item->itemTypeId) != nullptr;
    case CalendarEventItemType::iapOffer: {
      const EconomyController* store = EconomyController::instance();
      // Without an economy controller no offer is valid, so an offer line run before it exists is
      // refused.
      return store && store->economyItemWithID(item->itemTypeId) != nullptr;
    }
    default:
      return true;
  }
}

// The caller shares ownership, so its calendar stays alive when a redefinition drops it from the
// list, though the queries here no longer see it. A miss is logged as a warning.
std::shared_ptr<CalendarEventMeta> EventCalendars::getCalendarEventWithId(std::string_view calendarId) const {
  for (const auto& calendar : calendarEvents) {
    if (AsciiCase::equal(calendar->calendarId, calendarId)) return calendar;
  }
  KDebug::LogWarning("[EventsController] calendar event could not be found using id id: [" + std::string(calendarId) +
                     "]");
  return nullptr;
}

std::shared_ptr<CalendarEventMeta> EventCalendars::getActiveCalendarEvent() const {
  if (!canShowCalendarEvent()) return nullptr;
  const DateTime now = TimeController::timeNow();
  std::vector<std::shared_ptr<CalendarEventMeta>> active;
  for (const auto& calendar : calendarEvents) {
    if (calendar->isActive(now)) active.push_back(calendar);
  }
  if (active.empty()) return nullptr;
  // The calendar that CompareTo orders first wins. On a tie min_element keeps the earlier entry,
  // and since a redefined calendar goes to the back of the list, defining one again can change who
  // wins.
  return *std::min_element(active.begin(), active.end(),
                           [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
}

// False means either that the item is already complete or that no calendar runs, which includes
// calendars being switched off in the configuration.
bool EventCalendars::isTodaysCalendarEventItemActive() const {
  const std::shared_ptr<CalendarEventMeta> calendar = getActiveCalendarEvent();
  if (!calendar) return false;
  const DateTime now = TimeController::timeNow();
  return !calendar->isItemComplete(calendar->getEventItemForDate(now).get(), now);
}

std::vector<std::string> EventCalendars::allCalendarEventIds() const {
  std::vector<std::string> ids;
  for (const auto& calendar : calendarEvents) ids.push_back(AsciiCase::toLower(calendar->calendarId));
  return ids;
}

// An item whose calendar is no longer listed is passed over without a warning.
void EventCalendars::calendarItemCompleted(const CalendarEventItemMeta& eventItem) {
  for (const auto& calendar : calendarEvents) {
    if (AsciiCase::equal(calendar->calendarId, eventItem.owningCalendarId)) calendar->markItemAsComplete(eventItem);
  }
}

void EventCalendars::forceCalendarEventActive(std::string_view calendarId) {
  if (!EventsController::developmentBuild) return;
  const std::shared_ptr<CalendarEventMeta> calendar = getCalendarEventWithId(calendarId);
  if (!calendar) return;
  // The cast drops the part of a day, towards zero, and the extra day below makes sure the start
  // lies in the past. A start 10.5 days ahead gives 10, so a shift of -11 and a start half a day
  // ago; a start 3.5 days ago gives -3, so a shift of +2 and a start 1.5 days ago.
  const auto untilStart = std::chrono::duration_cast<std::chrono::days>(calendar->startDateUTC - TimeController::timeNow());
  calendar->forceEventDaysChange(-static_cast<int>(untilStart.count()) - 1);
}

void EventCalendars::validate() const {
  for (const auto& calendar : calendarEvents) calendar->validate();
}

}  // namespace carom
