/*
 * Checks which events and gift dates the reminders are told about, with the clock set in the
 * middle of a fair and a gift calendar.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/flow/GameNotificationNeighbours.h"
#include "tests/meta/calendar/CalendarTestScene.h"

namespace carom {
namespace {

// A fair running over New Year beside a four-day calendar of free gifts.
class GameNotificationNeighboursTest : public CalendarTestScene {
 protected:
  void SetUp() override {
    CalendarTestScene::SetUp();
    // The clock is set before the boot, so the game starts with the fair already running and part
    // of the calendar behind it.
    clock.utc = at("2027-12-31 10:00:00 am");
    bootWith(fairDefinition() + schedule("fair", "2027-12-20 12:00:00 am", "2028-01-10 12:00:00 am") +
             calendarLine("newyear", "2027-12-30 12:00:00 am", "2028-01-02 11:59:59 pm") +
             giftLine("newyear", "gift1", "2027-12-30") + giftLine("newyear", "gift2", "2027-12-31") +
             giftLine("newyear", "gift3", "2028-01-01") + giftLine("newyear", "gift4", "2028-01-02"));
  }

  GameNotificationNeighbours neighbours;
};

TEST_F(GameNotificationNeighboursTest, TheRemindersSeeARunningEventUntilItIsDoneAndOnlyTheGiftsAhead) {
  const std::vector<NotificationMapEvent> running = neighbours.mapEvents();
  ASSERT_EQ(running.size(), 1u);
  EXPECT_EQ(running[0].start, at("2027-12-20 12:00:00 am"));
  EXPECT_EQ(running[0].end, at("2028-01-10 12:00:00 am"));

  const std::vector<DateTime> gifts = neighbours.calendarGiftDates();
  // At 10 am on 31 December the gifts of the 30th and 31st have begun, which leaves those of 1 and
  // 2 January.
  ASSERT_EQ(gifts.size(), 2u) << "today's and earlier gifts have shown";
  EXPECT_GT(gifts[0], clock.utc);
  EXPECT_LT(gifts[0], gifts[1]);

  const auto fair = events->getAllVisibleEvents().front();
  // Winning the last level finishes the fair although its end date is still ten days off, so the
  // date alone cannot keep it in the list.
  fair->setHighestLevelCompleted(fair->maxLevel);
  EXPECT_TRUE(neighbours.mapEvents().empty()) << "a finished event sends no more notices";
  EXPECT_FALSE(neighbours.dailyLeaderboardPrizeComplete());
}

}  // namespace
}  // namespace carom
