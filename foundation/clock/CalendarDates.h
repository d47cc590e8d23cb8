#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/clock/DateTime.h"

namespace carom {

// Calendar arithmetic on DateTime: local calendar fields through the device's time zone, date
// numbers (year * 10000 + month * 100 + day), and the fixed en-US date patterns of stored texts and
// configuration lines. Patterns use yyyy, MM, dd, HH, hh, mm, ss and tt (AM/PM, any case when read);
// every other character stands for itself.
class CalendarDates {
 public:
  static std::tm localFields(DateTime instant);
  static std::tm utcFields(DateTime instant);
  // The instant whose local fields these are (seconds exact).
  static DateTime fromLocalFields(std::tm fields);
  static int dateNumber(const std::tm& fields);

  // The date the whole text spells in the pattern, read as written (no time-zone change).
  static std::optional<DateTime> parseExact(std::string_view text, std::string_view pattern);
  static std::string format(DateTime date, std::string_view pattern);
  // The stored form first, then the standard and ISO forms, then month/day/year.
  static std::optional<DateTime> parseGeneral(std::string_view text);

  // The platform's standard span text: [-][d.]hh:mm:ss[.fffffff].
  static std::string spanText(TimeSpan span);
};

}  // namespace carom
