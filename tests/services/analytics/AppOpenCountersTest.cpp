/*
 * Checks the counters behind the app-open event: a seven-day window of daily opens, the rounded
 * load time, and the stored total. The first two are plain calculations tested with tables or
 * single values, while the last boots the analytics controller to see what is sent and saved.
 */
#include <gtest/gtest.h>

#include "foundation/clock/TimeController.h"
#include "platform/device/Preferences.h"
#include "services/analytics/AppOpenCounters.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace carom {
namespace {

using Counts = AppOpenCounters::DailyCounts;

// The last slot is today and the first is six days earlier. Two days on, 1 and 2 fall out,
// yesterday gets 0 and today starts at 1. After eight days nothing is left but the new open. If
// the day goes backwards, the window stays put and the open is added to the last slot.
TEST(AppOpenCountersTest, TheSevenDayWindowMovesWithTheDays) {
  struct Case {
    int stamp;
    Counts counts;
    int today;
    Counts expected;
  };
  const Case cases[] = {
      {0, {}, 20000, {0, 0, 0, 0, 0, 0, 1}},                           // no list yet
      {100, {0, 0, 0, 0, 0, 0, 2}, 100, {0, 0, 0, 0, 0, 0, 3}},          // same day
      {100, {1, 2, 3, 4, 5, 6, 7}, 102, {3, 4, 5, 6, 7, 0, 1}},          // two days on
      {100, {1, 2, 3, 4, 5, 6, 7}, 108, {0, 0, 0, 0, 0, 0, 1}},          // a week and more
      {100, {1, 2, 3, 4, 5, 6, 7}, 98, {1, 2, 3, 4, 5, 6, 8}},           // the clock went back
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AppOpenCounters::countsAfterOpen(c.stamp, c.counts, c.today), c.expected) << c.stamp << " " << c.today;
  }
}

// 3.3 is 6.6 half seconds, rounded to 7 and so 3.5; 31 is held at the limit of 20.
TEST(AppOpenCountersTest, TheLoadTimeIsReportedInHalfSeconds) {
  EXPECT_FLOAT_EQ(AppOpenCounters::loadTime(3.3), 3.5f);
  EXPECT_FLOAT_EQ(AppOpenCounters::loadTime(3.2), 3.0f);
  EXPECT_FLOAT_EQ(AppOpenCounters::loadTime(31.0), 20.0f);
}

using AppOpenEventTest = AnalyticsFixture;

TEST_F(AppOpenEventTest, OpensAreCountedOnlyWhenTheEventIsSent) {
  WumbleAnalyticsController* analytics = bootAnalytics();
  const int today = TimeController::GetDaysSinceEpochInt();
  // Places one open on yesterday in the daily window without raising the total, which is why the
  // two counts below differ: 2 opens in total, 3 in the window.
  AppOpenCounters::countOpenToday(today - 1);
  analytics->logEventAppOpened();
  analytics->logEventAppOpened();
  const AnalyticsRecord& opened = last("EVENT_APP_OPEN")->record;
  EXPECT_EQ(std::get<std::int32_t>(*opened.find("open_count")), 2);
  EXPECT_EQ(std::get<std::int32_t>(*opened.find("times_opened_last_7_days")), 3);

  // The switch is changed before a second controller boots. Its event is not sent, so the stored
  // total stays at 2.
  setEnv("sendAnalytics", "false");
  WumbleAnalyticsController* silent = bootAnalytics();
  silent->logEventAppOpened();
  EXPECT_EQ(Preferences::device().getInt("ALYT_OC", 0), 2);
}

}  // namespace
}  // namespace carom
