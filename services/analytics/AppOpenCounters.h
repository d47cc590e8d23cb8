#pragma once

#include <array>
#include <cstdint>

namespace carom {

// The counters the app-open event reports: opens in the last seven days (game-state list "lsdop":
// the day stamp, then seven daily counts, oldest first, the last the stamp's day) and every open
// counted (device preference "ALYT_OC"). Main thread only.
class AppOpenCounters {
 public:
  static constexpr const char* kSevenDayKey = "lsdop";
  static constexpr const char* kOpenCountKey = "ALYT_OC";
  static constexpr float kMaxLoadTime = 20.0f;

  using DailyCounts = std::array<std::int32_t, 7>;

  // The counts moved on from `stamp` to `today` with one open added today; a day before the stamp
  // keeps every count.
  static DailyCounts countsAfterOpen(std::int32_t stamp, const DailyCounts& counts, std::int32_t today);

  // Counts one open today in "lsdop"; answers the opens of the last seven days.
  static std::int32_t countOpenToday(std::int32_t today);
  // Stores one more open in "ALYT_OC"; answers the new count.
  static std::int32_t countOpen();
  // Seconds since start-up in half-second steps (halves to even), at most 20.
  static float loadTime(double secondsSinceStartup);
};

}  // namespace carom
