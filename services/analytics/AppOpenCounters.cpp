/*
 * Counts app opens in two ways, a running total in the preferences and a window of daily counts in
 * a saved state list, and rounds the load time for reporting. The window is stored with the day it
 * was last updated, and countsAfterOpen moves it forward to today.
 */
#include "services/analytics/AppOpenCounters.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "foundation/state/GameStateList.h"
#include "platform/device/Preferences.h"

namespace carom {

AppOpenCounters::DailyCounts AppOpenCounters::countsAfterOpen(std::int32_t stamp, const DailyCounts& counts,
                                                              std::int32_t today) {
  // Subtracted in 64 bits so that distant stamps cannot overflow. A stamp later than today shifts
  // nothing, and the open is counted in the last slot.
  const std::int64_t difference = static_cast<std::int64_t>(today) - stamp;
  const std::size_t shift = difference < 0 ? 0 : static_cast<std::size_t>(std::min<std::int64_t>(difference, 7));
  DailyCounts moved{};
  // The oldest day comes first. After two days 1 2 3 4 5 6 7 moves to 3 4 5 6 7 0 0, and today's
  // open makes the last slot 1.
  std::copy(counts.begin() + static_cast<std::ptrdiff_t>(shift), counts.end(), moved.begin());
  moved.back() += 1;
  return moved;
}

std::int32_t AppOpenCounters::countOpenToday(std::int32_t today) {
  GameStateList list(kSevenDayKey);
  const std::int32_t stamp = list.nextInt(0);
  DailyCounts counts{};
  for (std::int32_t& count : counts) count = list.nextInt(0);
  counts = countsAfterOpen(stamp, counts, today);
  list.reset();
  // Written in the order it is read above: the day stamp first, then the counts.
  list.pushState(today);
  for (const std::int32_t count : counts) list.pushState(count);
  list.save(false);
  return std::accumulate(counts.begin(), counts.end(), 0);
}

std::int32_t AppOpenCounters::countOpen() {
  Preferences& preferences = Preferences::device();
  const std::int32_t count = preferences.getInt(kOpenCountKey, 0) + 1;
  preferences.setInt(kOpenCountKey, count);
  preferences.save();
  return count;
}

float AppOpenCounters::loadTime(double secondsSinceStartup) {
  // Rounds to half seconds: 3.3 doubles to 6.6, rounds to 7 and gives 3.5.
  const double halves = std::nearbyint(secondsSinceStartup * 2.0);
  return static_cast<float>(std::clamp(halves / 2.0, 0.0, static_cast<double>(kMaxLoadTime)));
}

}  // namespace carom
