#pragma once

#include <chrono>

namespace carom {

// A date-time on the UTC time line, fine to the microsecond, reaching back to year 1 so that the
// "minimum date-time" of missing or broken dates is a real value. Spans are plain durations.
using DateTime = std::chrono::sys_time<std::chrono::microseconds>;
using TimeSpan = std::chrono::microseconds;

inline constexpr DateTime kMinDateTime{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}};

inline double totalSeconds(TimeSpan span) { return std::chrono::duration<double>(span).count(); }
inline TimeSpan secondsSpan(double seconds) {
  return std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double>(seconds));
}

}  // namespace carom
