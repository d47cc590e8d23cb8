#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/Files.h"
#include "tests/meta/events/EventsTestScene.h"

namespace carom {
namespace {

// The shipped event lines and the shipped event switches, as the "bootstrap" block sets them.
class ShippedScheduleTest : public EventsTestScene {
 protected:
  void SetUp() override {
    EventsTestScene::SetUp();
    setKey("unlock map events at level", "6");
    setKey("map event days coming soon", "2");
    completeLevelsUpTo(5);
  }

  void bootShipped() {
    std::string lines = Files::readText(std::filesystem::path(CAROM_ASSETS) / "config/levels.txt").value_or("");
    lines.erase(0, lines.find("::events\n") + 9);
    bootWith(lines);
  }

  // The events list's rows: the scheduled events visible in the list, in schedule order.
  std::vector<std::string> listed() const {
    std::vector<std::string> ids;
    for (const auto& event : events->allEvents()) {
      if (event->isEventVisibleInList()) ids.push_back(event->eventId);
    }
    return ids;
  }
};

TEST_F(ShippedScheduleTest, EveryShippedLineIsReadWithoutAnError) {
  game.log().clear();
  bootShipped();
  EXPECT_GE(events->allTimedEventIds().size(), 50u);
  for (const LogEntry& entry : game.log().entries()) {
    EXPECT_NE(entry.severity, LogSeverity::Error) << entry.message;
  }
  const auto fair = events->timedEventMetaWithId("springfair01");
  ASSERT_NE(fair, nullptr);
  EXPECT_EQ(fair->maxLevel, 10);
  EXPECT_EQ(events->timedEventMetaWithId("disco01"), nullptr) << "three-stage runs wait for their screens";
  EXPECT_EQ(events->dailyChallengeEvents().size(), 1u);
  EXPECT_EQ(events->dailySeededEvents().size(), 1u);
}

TEST_F(ShippedScheduleTest, ANewPlayerMeetsARunningMapEventWithinFourDaysWhenEverTheyStart) {
  bootShipped();
  for (DateTime first = at("2027-01-01 12:00:00 am"); first < at("2028-12-01 12:00:00 am"); first += std::chrono::days(1)) {
    bool met = false;
    for (int day = 0; day <= 4 && !met; ++day) {
      clock.utc = first + std::chrono::days(day);
      met = events->getFirstEventInListAvailableToPlay() != nullptr;
    }
    EXPECT_TRUE(met) << "no event within four days of " << GameCalendar::dateToStandardString(first);
  }
}

// Over one fair and the next: the next one is listed two days before it starts, becomes playable
// at its start, and the first one leaves the list when it ends.
TEST_F(ShippedScheduleTest, TheClockMovesEventsThroughAppearingStartingEndingAndLeaving) {
  bootShipped();
  const struct {
    const char* now;
    std::vector<std::string> listed;
    const char* playable;
  } steps[] = {
      {"2026-12-31 11:59:59 pm", {"springfair01"}, "springfair01"},
      {"2027-01-02 11:59:59 pm", {}, ""},
      {"2027-01-03 12:00:00 am", {"springfair02"}, ""},
      {"2027-01-05 12:00:00 am", {"springfair02"}, "springfair02"},
      {"2027-01-14 11:59:59 pm", {"springfair02"}, "springfair02"},
      {"2027-01-15 12:00:00 am", {}, ""},
      {"2027-01-17 12:00:00 am", {"springfair03"}, ""},
  };
  for (const auto& step : steps) {
    clock.utc = at(step.now);
    EXPECT_EQ(listed(), step.listed) << step.now;
    const auto first = events->getFirstEventInListAvailableToPlay();
    EXPECT_EQ(first ? first->eventId : std::string(), step.playable) << step.now;
  }
}

TEST_F(ShippedScheduleTest, TheCurrentMapEventSurvivesARestartWhileItRuns) {
  clock.utc = at("2027-01-06 12:00:00 pm");
  bootShipped();
  events->loadMapEvent("springfair02", false);
  ASSERT_NE(events->currentEvent, nullptr);
  events->currentEvent->setStarForLevel(1, 2, true);
  catalogue = restart();
  run(Files::readText(std::filesystem::path(CAROM_ASSETS) / "config/levels.txt").value_or(""));
  catalogue->bootstrapDidComplete();
  bootShipped();
  ASSERT_NE(events->currentEvent, nullptr);
  EXPECT_EQ(events->currentEvent->eventId, "springfair02");
  EXPECT_EQ(events->currentEvent->highestLevelCompleted, 1);
  EXPECT_EQ(events->lastLoadedEventId, "springfair02");
}

}  // namespace
}  // namespace carom
