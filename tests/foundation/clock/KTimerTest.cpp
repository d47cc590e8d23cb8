#include <gtest/gtest.h>

#include <string>

#include "foundation/clock/KTimer.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {
namespace {

// Templates that show their key and numbers, so a test reads which text was chosen.
class WordedTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalizedTextLookup::setSource([](std::string_view key) { return std::string(key) + "(<1>,<2>)"; });
  }
  void TearDown() override { LocalizedTextLookup::setSource({}); }
};

TEST(KTimerTest, CountsWholeCyclesAndKeepsTheRest) {
  KTimer timer(10.0f);
  // 25 s hold two periods of 10 with 5 over. Another 5 then reach the period exactly, which counts
  // as the third cycle and leaves nothing.
  timer.incrementTimer(25.0f);
  EXPECT_EQ(timer.timerDidCompleteCycles, 2);
  EXPECT_FLOAT_EQ(timer.elapsed, 5.0f);
  timer.incrementTimer(5.0f);
  EXPECT_EQ(timer.timerDidCompleteCycles, 3);
  EXPECT_FLOAT_EQ(timer.elapsed, 0.0f);

  // The second argument is time already run: 130 s are two periods of 60 and 10 over, and
  // cumulativeElapsed puts the 130 together again.
  KTimer restored(60.0f, 130.0f);
  EXPECT_EQ(restored.timerDidCompleteCycles, 2);
  EXPECT_NEAR(restored.elapsed, 10.0f, 1e-3f);
  EXPECT_NEAR(restored.cumulativeElapsed(), 130.0f, 1e-3f);
}

TEST(KTimerTest, SpeedShortensThePeriodWithoutLosingProgress) {
  KTimer timer(10.0f);
  timer.incrementTimer(2.0f);
  // The period shrinks to 10 / 4 = 2.5 s while the 2 s already run stay as they are. Adding 3
  // makes 5 s, which is two short periods.
  timer.setSpeedMultiplier(4.0f);
  EXPECT_FLOAT_EQ(timer.scaledDuration(), 2.5f);
  EXPECT_FLOAT_EQ(timer.elapsed, 2.0f);
  timer.incrementTimer(3.0f);
  EXPECT_EQ(timer.timerDidCompleteCycles, 2);
  // A reset takes the new length and clears the cycles but keeps the speed: 30 / 4 = 7.5.
  timer.reset(30.0f);
  EXPECT_EQ(timer.timerDidCompleteCycles, 0);
  EXPECT_FLOAT_EQ(timer.scaledDuration(), 7.5f);
}

TEST(KTimerTest, PeriodsOfZeroOrLessNeverComplete) {
  struct Case {
    float duration;
    float speed;
  };
  // A zero or negative length or speed leaves no usable period. Added time is dropped, and both
  // percentages read zero, so here they do not add up to one.
  for (const Case& c : {Case{0, 1}, Case{-5, 1}, Case{10, 0}, Case{10, -2}}) {
    KTimer timer(c.duration);
    timer.setSpeedMultiplier(c.speed);
    timer.incrementTimer(25.0f);
    EXPECT_EQ(timer.timerDidCompleteCycles, 0) << c.duration << " " << c.speed;
    EXPECT_FLOAT_EQ(timer.elapsed, 0.0f);
    EXPECT_FLOAT_EQ(timer.percentElapsed(), 0.0f);
    EXPECT_FLOAT_EQ(timer.percentRemaining(), 0.0f);
    EXPECT_EQ(timer.timeRemainingString(), "00:00:00");
  }
}

TEST(KTimerTest, ClockTexts) {
  struct Case {
    int seconds;
    std::string hours, shortForm, minutesAndSeconds, hoursAndMinutes;
  };
  // The short form drops whole hours, so 3661 s read 1:01. From 100 hours on it gives the full
  // form, and the minutes-and-seconds form changes to hours and minutes. The last column cuts
  // seconds, except that a started first minute counts as one: 30 s give 00:01.
  const Case cases[] = {
      {0, "00:00:00", "0:00", "00:00", "00:00"},
      {-5, "00:00:00", "0:00", "00:00", "00:00"},
      {30, "00:00:30", "0:30", "00:30", "00:01"},
      {60, "00:01:00", "1:00", "01:00", "00:01"},
      {545, "00:09:05", "9:05", "09:05", "00:09"},
      {3600, "01:00:00", "0:00", "60:00", "01:00"},
      {3661, "01:01:01", "1:01", "61:01", "01:01"},
      {3900, "01:05:00", "5:00", "65:00", "01:05"},
      {7260, "02:01:00", "1:00", "121:00", "02:01"},
      {90000, "25:00:00", "0:00", "1500:00", "25:00"},
      {360000, "100:00:00", "100:00:00", "100:00", "100:00"},
      {443045, "123:04:05", "123:04:05", "123:04", "123:04"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KTimer::secondsToString(c.seconds, true), c.hours) << c.seconds;
    EXPECT_EQ(KTimer::secondsToString(c.seconds, false), c.shortForm) << c.seconds;
    EXPECT_EQ(KTimer::secondsToMinutesAndSecondsString(c.seconds), c.minutesAndSeconds) << c.seconds;
    EXPECT_EQ(KTimer::secondsToMinutesString(c.seconds), c.hoursAndMinutes) << c.seconds;
  }
  EXPECT_EQ(KTimer::secondsToString(59.9f, true), "00:00:59");
}

TEST_F(WordedTexts, WordedTextsPickTheirTemplate) {
  // Hours are rounded up once more than ten minutes are over: 3:11 reads 4 and 3:10 reads 3.
  EXPECT_EQ(KTimer::secondsToTextString(3 * 3600 + 11 * 60), "show_time_hours(4,<2>)");
  EXPECT_EQ(KTimer::secondsToTextString(3 * 3600 + 10 * 60), "show_time_hours(3,<2>)");
  // Seconds are cut, and the minutes beside the hour are not padded.
  EXPECT_EQ(KTimer::secondsToTextString(3600 + 5 * 60 + 30), "timer_format_with_hours(1,5)");
  EXPECT_EQ(KTimer::secondsToTextString(59 * 60), "timer_format_just_minutes(59,<2>)");
  // Zero gets the plain clock form instead of a template.
  EXPECT_EQ(KTimer::secondsToTextString(0), "0:00");
}

TEST(KTimerTest, RemainingTextsRoundHalvesToEven) {
  KTimer timer(100.0f);
  timer.incrementTimer(10.5f);  // 89.5 left: the even neighbour is 90
  EXPECT_EQ(timer.timeRemainingString(), "00:01:30");
  timer.incrementTimer(1.0f);  // 88.5 left: 88
  EXPECT_EQ(timer.timeRemainingString(), "00:01:28");
  EXPECT_EQ(timer.timeRemainingStringShortFormat(), "1:28");
  // 11.5 s have run; elapsed time is cut to 11, where rounding to even would give 12.
  EXPECT_EQ(timer.elapsedTimeString(), "00:00:11");
}

TEST_F(WordedTexts, ShortTextIsRebuiltOncePerMinuteOrWhenTimeGrows) {
  KTimer timer(7200.0f);
  EXPECT_EQ(timer.timeRemainingStringShortFormat(), "timer_format_with_hours(2,0)");
  // 7141 s are left, which is under two hours, yet the text from the first read stays. One more
  // second completes the minute since then, and the text is built anew from 7140 s.
  timer.incrementTimer(59.0f);
  EXPECT_EQ(timer.timeRemainingStringShortFormat(), "timer_format_with_hours(2,0)");
  timer.incrementTimer(1.0f);
  EXPECT_EQ(timer.timeRemainingStringShortFormat(), "timer_format_with_hours(1,59)");

  timer.incrementTimer(1800.0f);
  // 7140 - 1800 = 5340 s, which is 1 h 29 min.
  EXPECT_EQ(timer.timeRemainingStringShortFormat(), "timer_format_with_hours(1,29)");
  timer.reset();  // the count grows back: the old text must not linger
  EXPECT_EQ(timer.timeRemainingStringShortFormat(), "timer_format_with_hours(2,0)");

  timer.reset(700.0f);
  timer.incrementTimer(101.0f);
  // 700 - 101 = 599 s, short enough for minutes and seconds instead of a template.
  EXPECT_EQ(timer.timeRemainingStringShortFormat(), "9:59");
}

}  // namespace
}  // namespace carom
