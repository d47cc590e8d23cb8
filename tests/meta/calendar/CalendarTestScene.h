/*
 * Gives calendar tests a scene with calendars enabled and helpers that write tab-separated
 * definition lines. A test joins one calendar line with item lines that carry the same calendar id
 * and boots with the whole text. It then looks up calendars, or the item for a date, through the
 * events controller.
 */
#pragma once

#include <string>

#include "meta/events/CalendarEventItemMeta.h"
#include "meta/events/CalendarEventMeta.h"
#include "meta/events/EventCalendars.h"
#include "tests/meta/events/EventsTestScene.h"

namespace carom {

// The events scene with calendars switched on and the lines that define calendars and their items.
class CalendarTestScene : public EventsTestScene {
 protected:
  void SetUp() override {
    EventsTestScene::SetUp();
    setKey("show calendar event in release", "true");
  }

  EventCalendars& calendars() { return events->calendars(); }
  std::shared_ptr<CalendarEventMeta> calendar(const char* id) { return calendars().getCalendarEventWithId(id); }
  // A day without an item gives "-", so a test can compare plain strings without handling null.
  std::string itemIdOn(const CalendarEventMeta& theCalendar, const char* when) {
    const auto item = theCalendar.getEventItemForDate(at(when));
    return item ? item->itemId : std::string("-");
  }

  // The last four names are derived from the id: "winter" gives calendar_winter, preview_winter,
  // theme_winter and header_winter.
  static std::string calendarLine(const std::string& id, const char* start, const char* end, bool release = true) {
    return "defineCalendarEvent\t" + id + "\t" + start + "\t" + end + "\ttrue\t" + (release ? "true" : "false") +
           "\tcalendar_" + id + "\tpreview_" + id + "\ttheme_" + id + "\theader_" + id + "\n";
  }
  static std::string giftLine(const std::string& calendarId, const std::string& itemId, const std::string& day,
                              const std::string& rewards = "coins:50") {
    return "defineCalendarEventItem\t" + calendarId + "\t" + itemId + "\tfreeGift\tnone\t" + rewards + "\t" + day +
           "\n";
  }
  // The day field is "none" because a timed item takes its days from the event it names.
  static std::string timedLine(const std::string& calendarId, const std::string& itemId, const std::string& eventId) {
    return "defineCalendarEventItem\t" + calendarId + "\t" + itemId + "\teventTimed\t" + eventId + "\tnone\tnone\n";
  }
};

}  // namespace carom
