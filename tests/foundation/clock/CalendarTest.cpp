/*
 * Checks the calendar rules of the game against a clock, a state store and a time zone that the
 * test controls. Most expectations turn on the five-hour gap between UTC and local time, so dates
 * are written in UTC and have to be shifted to see which local day they fall on. Trusted time
 * decides dates, gifts and the daily challenge, the device clock decides notifications, and game
 * time decides advert cooldowns. Feature checks, text source and environment values are shared by
 * the process, so a test that sets one has to clear it again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "foundation/clock/DailyChallengeAvailability.h"
#include "foundation/clock/FreeGiftFeature.h"
#include "foundation/clock/GameCalendar.h"
#include "foundation/clock/KTimer.h"
#include "foundation/clock/TimeController.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/GameObject.h"
#include "tests/foundation/clock/ClockFakes.h"
#include "tests/support/TestGame.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {
namespace {

using namespace std::chrono_literals;

// Local time is five hours behind UTC all year; trusted now is 2024-03-05 12:00 local.
class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    // The text shows the chosen key and its two slots, so a slot still reading <2> in a result
    // means that no second value was filled in.
    LocalizedTextLookup::setSource([](std::string_view key) { return std::string(key) + "(<1>,<2>)"; });
  }
  void TearDown() override {
    LocalizedTextLookup::setSource({});
    FreeGiftFeature::setCheck({});
    DailyChallengeAvailability::setCheck({});
    KDebug::SetLogLevel(KDebug::LogLevel::None);
  }

  // In this POSIX form a positive number lies west of UTC and no summer time is named. Declared
  // first, the zone is in force before the other members are built and until they are gone.
  ScopedTimeZone zone{"XST5"};
  TestGame test;
  FakeTrustedTime trusted;
  FakeStateStore store;
};

TEST_F(CalendarTest, DateNumbersFollowTheLocalDay) {
  EXPECT_EQ(GameCalendar::GetTodayInt(), 20240305);
  // Month times 100 plus day, so 5 March gives 305 with no leading zero.
  EXPECT_EQ(GameCalendar::GetTodayIntWithoutYear(), 305);
  EXPECT_EQ(GameCalendar::GetTodayInt(-24h), 20240304);
  // 1 January 2024 is day 19723, and 5 March comes 31 + 29 + 4 = 64 days later.
  EXPECT_EQ(GameCalendar::GetDaysSinceEpochInt(), 19787);
  trusted.utc = utcDate("2024-03-06 04:59:59");  // 23:59:59 local, still the 5th
  EXPECT_EQ(GameCalendar::GetTodayInt(), 20240305);
  // A date passed in is read as it stands, without the shift to local time: the same instant gives
  // the 6th here and the 5th as today.
  EXPECT_EQ(GameCalendar::GetIntForDate(utcDate("2024-03-06 04:59:59")), 20240306);
}

TEST_F(CalendarTest, SpansToLocalAndUtcBoundaries) {
  // Now is 12:00 local and 17:00 UTC, which leaves 12 hours to the local midnight and 7 to the UTC
  // one.
  EXPECT_EQ(GameCalendar::timeUntilMidnight(true), 12h);
  EXPECT_EQ(GameCalendar::timeUntilMidnight(false), 7h);
  // At midday itself the answer is the full day to the next one, not zero.
  EXPECT_EQ(GameCalendar::timeUntilLocalMiddayTomorrow(), 24h);
  // Notifications follow the device's own clock, not trusted time.
  DeviceClock::setNow(
      [] { return std::chrono::time_point_cast<std::chrono::system_clock::duration>(utcDate("2024-03-09 23:00:00")); });
  // 23:00 UTC on the 9th is 18:00 local, so tomorrow is the 10th, and 14:00 UTC on that day is
  // 09:00 local.
  EXPECT_EQ(GameCalendar::notificationTimeTomorrow(9, 10), utcDate("2024-03-10 14:00:00"));
  // The replacement clock is set through a static call and would otherwise last into later tests.
  DeviceClock::setNow(nullptr);
}

TEST_F(CalendarTest, SensibleTimesOfDayFallBetweenNineAndSeven) {
  struct Case {
    const char* utc;
    const char* expected;
  };
  // Both ends of the range are kept as they are. 00:01 UTC on the 6th is still the evening of the
  // 5th in local time, so the following morning falls on the same UTC date.
  for (const Case& c : {Case{"2024-03-05 12:30:00", "2024-03-05 14:00:00"},  // 07:30 local to 09:00
                        Case{"2024-03-06 00:00:00", "2024-03-06 00:00:00"},  // 19:00 stays
                        Case{"2024-03-06 00:01:00", "2024-03-06 14:00:00"},  // 19:01 to 09:00 next day
                        Case{"2024-03-05 14:00:00", "2024-03-05 14:00:00"}}) {
    EXPECT_EQ(GameCalendar::getNextSensibleTimeOfDay(utcDate(c.utc)), utcDate(c.expected)) << c.utc;
  }
}

TEST_F(CalendarTest, ExactDatePatterns) {
  EXPECT_EQ(GameCalendar::parseDate("2021-07-01 09:30:00 pm"), utcDate("2021-07-01 21:30:00"));
  // In the 12-hour form 12 AM is hour 0.
  EXPECT_EQ(GameCalendar::parseDate("2021-07-01 12:05:00 AM"), utcDate("2021-07-01 00:05:00"));
  EXPECT_EQ(GameCalendar::parseDateSimple("2021-07-01"), utcDate("2021-07-01 00:00:00"));
  // In order: another field order, an hour beyond 12, a day that February lacks, and no am/pm
  // marker. A failed parse returns kMinDateTime, so callers have to compare against it.
  for (const char* broken : {"07/01/2021", "2021-07-01 13:30:00 pm", "2021-02-30 09:30:00 am", "2021-07-01 09:30:00"}) {
    EXPECT_EQ(GameCalendar::parseDate(broken), kMinDateTime) << broken;
  }
  EXPECT_TRUE(test.log().contains("[TimeController] Failed to parse DateTime from dateTimeString: 07/01/2021"));
  EXPECT_EQ(GameCalendar::dateToStandardString(utcDate("2021-07-01 21:30:00")), "2021-07-01 09:30:00 PM");
  // Half past midnight is written as 12:30 AM, so the round trip fails if either direction
  // mishandles hour 12.
  EXPECT_EQ(GameCalendar::parseDate(GameCalendar::dateToStandardString(utcDate("2021-07-01 00:30:00"))),
            utcDate("2021-07-01 00:30:00"));
}

TEST_F(CalendarTest, CountdownTextsPickTheirTemplate) {
  struct Case {
    TimeSpan span;
    const char* text;
  };
  // Zero parts are dropped: 48 h needs no hours, and 3 h 40 s has no whole minute to show. Minutes
  // beside hours are padded to two digits. Seconds are cut, so 59:59 reads 59, but anything below
  // one minute, even a negative span, reads 1.
  const Case cases[] = {
      {48h, "timer_format_just_days(2,<2>)"},
      {27h, "timer_format_with_days_hours(1,3)"},
      {3h + 5min, "timer_format_with_hours(3,05)"},
      {3h + 40s, "timer_format_just_hours(3,<2>)"},
      {40s, "timer_format_just_minutes(1,<2>)"},
      {-10min, "timer_format_just_minutes(1,<2>)"},
      {59min + 59s, "timer_format_just_minutes(59,<2>)"},
  };
  for (const Case& c : cases) EXPECT_EQ(GameCalendar::getTimeUntilTimespanEndsString(c.span), c.text);
  EXPECT_EQ(GameCalendar::getTimeUntilString(trusted.utc + 27h), "timer_format_with_days_hours(1,3)");
  EXPECT_EQ(GameCalendar::timeTillEndOfDayString(true), "timer_format_just_hours(12,<2>)");
  KTimer timer(7200.0f);
  timer.incrementTimer(900.0f);
  // 7200 - 900 = 6300 s are left, which is 1 h 45 min.
  EXPECT_EQ(GameCalendar::getTimeUntilTimerEndsString(timer), "timer_format_with_hours(1,45)");
}

TEST_F(CalendarTest, TimeAgoTexts) {
  struct Case {
    TimeSpan span;
    const char* text;
  };
  // 90 minutes is the last span told in minutes. 91 minutes is 1.52 hours and is shown with one
  // decimal, and large counts get a thousands separator.
  for (const Case& c : {Case{30s, "time_ago_short(<1>,<2>)"}, Case{61s, "time_minutes_ago(1,<2>)"},
                        Case{90min, "time_minutes_ago(90,<2>)"}, Case{91min, "time_hours_ago(1.5,<2>)"},
                        Case{1500h, "time_hours_ago(1,500.0,<2>)"}}) {
    EXPECT_EQ(GameCalendar::howLongAgo(c.span), c.text);
  }
  // The store's own date form reads exactly, whatever the device culture.
  EXPECT_EQ(GameCalendar::howLongAgo("2024/03/05 15:00:00"), "time_hours_ago(2.0,<2>)");
  EXPECT_EQ(GameCalendar::howLongAgo("yesterday"), "time_ago_unknown(<1>,<2>)");
  EXPECT_TRUE(test.log().contains("[TimeController] Could not parse time format: yesterday"));
}

TEST_F(CalendarTest, OnceDailyFreeGiftReturnsAtLocalMidnight) {
  EXPECT_FALSE(GameCalendar::shouldRewardFreeGift(""));  // the feature is off
  FreeGiftFeature::setCheck([] { return true; });
  EXPECT_TRUE(GameCalendar::shouldRewardFreeGift(""));
  // Taking the gift one minute before local midnight separates a new day from a full 24 hours: the
  // next gift is due after a single minute.
  trusted.utc = utcDate("2024-03-06 04:59:00");  // 23:59 local
  GameCalendar::didRewardFreeGift("");
  // One save, made with the cloud flag off.
  EXPECT_EQ(store.saves, std::vector<bool>{false});
  EXPECT_FALSE(GameCalendar::shouldRewardFreeGift(""));
  // Gifts are marked by name, so taking the unnamed one leaves this one open.
  EXPECT_TRUE(GameCalendar::shouldRewardFreeGift("ad_offer"));
  trusted.utc = utcDate("2024-03-06 05:00:00");  // 00:00 local
  EXPECT_TRUE(GameCalendar::shouldRewardFreeGift(""));
  // Without trusted time no gift is given, although one is due.
  trusted.ready = false;
  EXPECT_FALSE(GameCalendar::shouldRewardFreeGift(""));
}

TEST_F(CalendarTest, FreeGiftsByMinutesWhenNotDaily) {
  EnvironmentController& config = EnvironmentController::instance();
  config.addEnvironmentValueForKey("false", "free gift only once daily");
  FreeGiftFeature::setCheck([] { return true; });
  GameCalendar::didRewardFreeGift("");
  // With no interval configured the wait is 180 minutes: 179 is refused, and the next minute
  // reaches it.
  trusted.utc += 179min;
  EXPECT_FALSE(GameCalendar::shouldRewardFreeGift(""));
  trusted.utc += 1min;
  EXPECT_TRUE(GameCalendar::shouldRewardFreeGift(""));
  // The environment is one shared instance, so the override is withdrawn for later tests.
  config.addEnvironmentValueForKey(std::nullopt, "free gift only once daily");
}

TEST_F(CalendarTest, DailyChallengeMarksFollowTheLocalDay) {
  EXPECT_FALSE(GameCalendar::shouldShowDailyChallengeMode());  // the events side has not offered it
  DailyChallengeAvailability::setCheck([] { return true; });
  EXPECT_TRUE(GameCalendar::shouldShowDailyChallengeCallOut());

  GameCalendar::setHasEngagedWithTodaysDailyChallenge(true);
  EXPECT_TRUE(GameCalendar::hasEngagedWithTodaysDailyChallenge());
  EXPECT_FALSE(GameCalendar::shouldShowDailyChallengeCallOut());
  // Engaging and completing are separate marks: the first already hides the call-out, the second
  // records the finished challenge.
  GameCalendar::didCompleteDailyChallenge();
  EXPECT_TRUE(GameCalendar::isTodaysDailyChallengeComplete());

  // A day later both marks have lapsed without being cleared, because they hold for the local day
  // on which they were made.
  trusted.utc += 24h;
  GameCalendar::setHasEngagedWithTodaysDailyChallenge(false);
  EXPECT_FALSE(GameCalendar::hasEngagedWithTodaysDailyChallenge());
  EXPECT_FALSE(GameCalendar::isTodaysDailyChallengeComplete());
  EXPECT_TRUE(GameCalendar::shouldShowDailyChallengeCallOut());

  EnvironmentController::instance().addEnvironmentValueForKey("5", "daily challenge after level");
  EXPECT_FALSE(GameCalendar::shouldShowDailyChallengeMode());  // no level unlocked yet
  EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, "daily challenge after level");
  // The level condition is gone and the check still says yes, so trusted time alone turns the mode
  // off here.
  trusted.ready = false;
  EXPECT_FALSE(GameCalendar::shouldShowDailyChallengeMode());
}

TEST_F(CalendarTest, AdvertCooldownsCountGameMinutes) {
  auto* clock = GameObject::create("TimeController")->addComponent<TimeController>();
  EnvironmentController& config = EnvironmentController::instance();
  EXPECT_TRUE(GameCalendar::interstitialCooldownHasElapsed());  // nothing stored, interval 0

  // The adverts are marked at 30 minutes of game time and judged at 40. Trusted time does not move
  // in between, so the 10 minutes can come from the game clock alone: an interval of 10 has
  // elapsed, one of 10.5 has not.
  clock->totalElapsedGameTime = 30 * 60;
  GameCalendar::didShowInterstitial();
  GameCalendar::resetRefillLifeAdCooldown();
  EXPECT_EQ(store.dates["tc_interstitial_lastshown_datetime"], trusted.utc);
  clock->totalElapsedGameTime = 40 * 60;
  struct Case {
    const char* interval;
    bool elapsed;
  };
  for (const Case& c : {Case{"10", true}, Case{"10.5", false}}) {
    config.addEnvironmentValueForKey(c.interval, "interstitial minutes interval");
    config.addEnvironmentValueForKey(c.interval, "refill life with ad minutes interval");
    EXPECT_EQ(GameCalendar::interstitialCooldownHasElapsed(), c.elapsed) << c.interval;
    EXPECT_EQ(GameCalendar::refillLifeAdCooldownHasElapsed(), c.elapsed) << c.interval;
  }

  config.addEnvironmentValueForKey("5", "interstitial minutes boot grace period");
  clock->totalElapsedSessionTime = 4 * 60;
  // The 10.5-minute interval is still set and refuses by itself, so the log line is what shows the
  // grace period being weighed, with 4 minutes of session against 5.
  EXPECT_FALSE(GameCalendar::interstitialCooldownHasElapsed());
  EXPECT_TRUE(test.log().contains("interstitial grace period: 4.000"));
  for (const char* key : {"interstitial minutes interval", "refill life with ad minutes interval",
                          "interstitial minutes boot grace period"}) {
    config.addEnvironmentValueForKey(std::nullopt, key);
  }
}

}  // namespace
}  // namespace carom
