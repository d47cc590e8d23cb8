#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/clock/DateTime.h"
#include "meta/events/EventTypes.h"

namespace carom {

class Command;
class TimedEventMeta;

// How a calendar day draws its item: alone, or as the start, middle or end of an event's run.
enum class CalendarDisplayType : std::int32_t { Normal = 0, GroupedStart = 1, GroupedMiddle = 2, GroupedEnd = 3 };

// One day's item of a calendar, from a "defineCalendarEventItem" line: 1 its calendar, 2 its id,
// 3 its kind, 4 the scheduled event or store item it stands for, 5 its rewards (space-separated,
// "none" for none), 6 its day ("yyyy-MM-dd", not read for an event item). Days are whole UTC
// calendar dates. Main thread only.
class CalendarEventItemMeta {
 public:
  // The scheduled event of an id, or none; the events controller's catalogue.
  using EventLookup = std::function<std::shared_ptr<TimedEventMeta>(std::string_view eventId)>;

  CalendarEventItemMeta(const Command& line, EventLookup events);

  bool isShowingOnDate(DateTime theDate) const;
  bool isHighlightedOnDate(DateTime theDate) const;
  CalendarDisplayType GetCalendarDisplayType(DateTime dateInCalendar) const;
  bool isFree() const { return eventItemType == CalendarEventItemType::freeGift; }
  const std::vector<std::string>& rewards() const { return rewardsList; }
  std::shared_ptr<TimedEventMeta> timedEvent() const;
  // Developer day shift.
  void moveDays(int days);

  std::string owningCalendarId;
  std::string itemId;
  CalendarEventItemType eventItemType = CalendarEventItemType::unknown;
  std::string itemTypeId;
  std::vector<std::string> rewardsList;
  DateTime displayDate = kMinDateTime;

 private:
  EventLookup events_;
};

}  // namespace carom
