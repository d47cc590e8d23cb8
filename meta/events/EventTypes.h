#pragma once

#include <cstdint>
#include <string_view>

namespace carom {

// The kinds of scheduled event.
enum class TimedEventType : std::int32_t { unknown = 0, map = 1, threeStage = 2, dailyChallenge = 3, dailySeeded = 4 };

// The kinds of calendar item.
enum class CalendarEventItemType : std::int32_t { unknown = 0, eventTimed = 1, eventDaily = 2, freeGift = 3, iapOffer = 4 };

// The configuration text forms of both kinds, matched without regard to case.
class EventMetaData {
 public:
  EventMetaData() = delete;

  static TimedEventType fastParseTimedEventType(std::string_view text, TimedEventType fallback);
  static CalendarEventItemType fastParseCalendarEventItemType(std::string_view text, CalendarEventItemType fallback);
  static bool isValidTimedEventType(std::string_view text);
  static bool isValidCalendarEventItemType(std::string_view text);
};

}  // namespace carom
