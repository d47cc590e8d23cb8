#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace carom {

class CalendarEventItemMeta;
class CalendarEventMeta;
class Command;
class EventsController;

// The calendars of the events controller: "defineCalendarEvent" and "defineCalendarEventItem",
// which calendar runs now and whether today's item is still to take. A calendar defined again
// keeps the items of the old one that are still valid; one defined again as hidden is withdrawn.
// Main thread only.
class EventCalendars {
 public:
  explicit EventCalendars(EventsController& events);
  ~EventCalendars();

  void defineCalendarEvent(const Command& theCommand);
  void defineCalendarEventItem(const Command& theCommand);
  bool isCalenderItemValid(const CalendarEventItemMeta* item) const;
  std::shared_ptr<CalendarEventMeta> getCalendarEventWithId(std::string_view calendarId) const;
  static bool canShowCalendarEvent();
  std::shared_ptr<CalendarEventMeta> getActiveCalendarEvent() const;
  bool isThereACalendarEventActive() const { return getActiveCalendarEvent() != nullptr; }
  bool isTodaysCalendarEventItemActive() const;
  // Lower-cased, in definition order.
  std::vector<std::string> allCalendarEventIds() const;
  void calendarItemCompleted(const CalendarEventItemMeta& eventItem);
  // Development builds only: the calendar moves so that it started less than two days ago.
  void forceCalendarEventActive(std::string_view calendarId);
  // Reports every calendar's gaps (at the end of boot).
  void validate() const;

  // In definition order; ids compare without regard to case.
  std::vector<std::shared_ptr<CalendarEventMeta>> calendarEvents;

 private:
  std::shared_ptr<CalendarEventItemMeta> newItem(const Command& theCommand) const;

  EventsController& events_;
};

}  // namespace carom
