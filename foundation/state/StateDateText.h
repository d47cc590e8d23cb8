#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace carom {

// A calendar date and time as the state texts hold it: whole seconds, no time zone (the caller
// decides whether it means local time or UTC). Seconds on the system clock's axis, so every year
// from 1 to 9999 fits.
using StateDateTime = std::chrono::sys_seconds;

// The two fixed en-US patterns of the state texts. Formatting fails (nothing) outside the years
// 1 to 9999; parsing is exact: every field at its width, values in range.
class StateDateText {
 public:
  // "yyyy/MM/dd HH:mm:ss": a single state value, 24-hour clock.
  static std::optional<std::string> formatValue(StateDateTime date);
  static std::optional<StateDateTime> parseValue(std::string_view text);
  // "yyyy-MM-dd hh:mm:ss tt": a date inside a state list, 12-hour clock with "AM" or "PM".
  static std::optional<std::string> formatListItem(StateDateTime date);
  static std::optional<StateDateTime> parseListItem(std::string_view text);
  // A lenient read: either pattern above, "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", or a
  // date alone ("yyyy-MM-dd", "yyyy/MM/dd") at midnight.
  static std::optional<StateDateTime> parseGeneral(std::string_view text);

  static StateDateTime make(int year, int month, int day, int hour, int minute, int second);
};

}  // namespace carom
