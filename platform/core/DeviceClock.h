#pragma once

#include <chrono>
#include <ctime>
#include <functional>

namespace carom {

// The device's wall clock (as opposed to the game clock in Time). Tests pin it with setNow; the
// local time follows the process time zone (TZ).
class DeviceClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint utcNow();
  // Seconds since the Unix epoch, UTC.
  static std::int64_t unixSeconds();
  // The calendar fields of `instant` in the device's time zone.
  static std::tm localFields(TimePoint instant);
  static std::tm utcFields(TimePoint instant);
  // Replaces the wall clock; an empty source restores the system clock. Main thread only.
  static void setNow(std::function<TimePoint()> source);
};

}  // namespace carom
