#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/collections/MappedList.h"
#include "foundation/clock/DateTime.h"
#include "meta/events/CalendarEventItemMeta.h"

namespace carom {

class Command;
class GameStateList;

// A calendar of days, from a "defineCalendarEvent" line: 1 id, 2 start and 3 end (UTC,
// "yyyy-MM-dd hh:mm:ss tt"), 4 visible in development and 5 in release builds, 6 title key (plus
// "_info": its description), 7 preview, 8 theme and 9 header art. It holds its items and the ids
// the player has taken, saved under "calm_" + id and read at once. Times are trusted UTC; days are
// whole UTC dates. Main thread only.
class CalendarEventMeta {
 public:
  static constexpr const char* kStatePrefix = "calm_";
  static constexpr std::size_t kItemCapacity = 8;

  explicit CalendarEventMeta(const Command& line);
  ~CalendarEventMeta();
  CalendarEventMeta(const CalendarEventMeta&) = delete;
  CalendarEventMeta& operator=(const CalendarEventMeta&) = delete;

  std::shared_ptr<CalendarEventItemMeta> getEventItemForDate(DateTime date) const;
  std::vector<std::shared_ptr<CalendarEventItemMeta>> getCalendarEventItems() const;
  void addEventItemToCalendar(std::shared_ptr<CalendarEventItemMeta> eventItem);
  void markItemAsComplete(const CalendarEventItemMeta& eventItem);
  bool isItemComplete(const CalendarEventItemMeta* eventItem, DateTime theDate) const;
  // The player took the item (claimed, bought, or played its event through); a missed day is
  // complete but not taken.
  bool playerTookItem(const CalendarEventItemMeta& eventItem) const;
  bool isLastEventOnCalendar(const CalendarEventItemMeta& eventItem) const;
  bool isActive(DateTime theDate) const { return startDateUTC <= theDate && theDate <= endDateUTC; }
  bool isActive() const;
  bool isCalendarEventOver() const;
  bool canShowEventCallout() const;
  void availableNowCalloutSeen();
  // Reports a reversed period and days without an item; changes nothing.
  void validate() const;
  void forceEventDaysChange(int daysToChange);
  // Active calendars first by end, then by id; -1, 0 or 1.
  int CompareTo(const CalendarEventMeta& other) const;

  std::string calendarId;
  DateTime startDateUTC = kMinDateTime;
  DateTime endDateUTC = kMinDateTime;
  bool visibleInDevBuild = false;
  bool visibleInReleaseBuild = false;
  std::string locKey;
  std::string eventPreviewImageName;
  std::string eventThemeImageName;
  std::string eventHeaderImageName;
  MappedList<std::shared_ptr<CalendarEventItemMeta>> itemsInCalendar{kItemCapacity};
  std::vector<std::string> completedEventItemIds;
  bool hasSeenAvailableNowCallout = false;

 private:
  void saveState();
  bool owns(const CalendarEventItemMeta& eventItem) const;

  std::unique_ptr<GameStateList> stateList_;
};

}  // namespace carom
