/*
 * Runs the event lines of the shipped configuration against a clock the tests set, and checks what
 * a player finds in the events list on given dates. The fixture first copies the block's switches
 * into keys, then boots a controller with the same lines. After that most tests only move
 * clock.utc and ask the same controller again, so visibility and playability have to follow the
 * time at each call, not the time of the boot.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "meta/events/EventTypes.h"
#include "platform/files/Files.h"
#include "tests/meta/events/EventsTestScene.h"

namespace carom {
namespace {

// The shipped event lines and the shipped event switches, as the "bootstrap" block sets them.
class ShippedScheduleTest : public EventsTestScene {
 protected:
  void SetUp() override {
    EventsTestScene::SetUp();
    // Replaces the "1" that the base SetUp has just set, so these keys must come after that call.
    setKey("unlock map events at level", "6");
    setKey("map event days coming soon", "2");
    completeLevelsUpTo(5);
  }

  void bootShipped() {
    std::string lines = Files::readText(std::filesystem::path(CAROM_ASSETS) / "config/levels.txt").value_or("");
    // The marker "::events" and its line break are nine characters, so the text left starts at the
    // first line of the block and runs to the end of the file.
    lines.erase(0, lines.find("::events\n") + 9);
    // The block's switches, each put back after the test.
    std::istringstream block(lines);
    for (std::string line; std::getline(block, line);) {
      if (!line.starts_with("setEnv\t")) continue;
      // The search starts at 7, just past "setEnv" and its tab. For "setEnv\tabc\ttrue" it finds
      // the tab at 10, giving the key "abc" and the value "true". A line with no second tab sets
      // nothing here.
      const std::size_t value = line.find('\t', 7);
      if (value != std::string::npos) setKey(line.substr(7, value - 7), line.substr(value + 1));
    }
    // The keys are in place before the controller exists, so both boot steps and the commands
    // between them run under the shipped switches.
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
  // Cleared before the boot, so that the entries checked below belong to it.
  game.log().clear();
  bootShipped();
  EXPECT_GE(events->allTimedEventIds().size(), 50u);
  for (const LogEntry& entry : game.log().entries()) {
    EXPECT_NE(entry.severity, LogSeverity::Error) << entry.message;
  }
  const auto fair = events->timedEventMetaWithId("springfair01");
  ASSERT_NE(fair, nullptr);
  EXPECT_EQ(fair->maxLevel, 10);
  const auto run = events->timedEventMetaWithId("disco01");
  ASSERT_NE(run, nullptr) << "a release build schedules the three-stage runs";
  EXPECT_EQ(run->eventType, TimedEventType::threeStage);
  EXPECT_EQ(run->threeStageMapName, "discomeadow");
  EXPECT_EQ(events->dailyChallengeEvents().size(), 1u);
  EXPECT_EQ(events->dailySeededEvents().size(), 1u);
}

TEST_F(ShippedScheduleTest, ANewPlayerMeetsARunningMapEventWithinFourDaysWhenEverTheyStart) {
  bootShipped();
  // Each start day is probed at midnight, five times at most. A start on 2027-01-02 meets
  // springfair02 by day 3 at the latest, since it is playable at midnight on the 5th. The next
  // start then sets the clock back, so answers must also hold for an earlier time.
  for (DateTime first = at("2027-01-01 12:00:00 am"); first < at("2028-12-01 12:00:00 am"); first += std::chrono::days(1)) {
    bool met = false;
    for (int day = 0; day <= 4 && !met; ++day) {
      clock.utc = first + std::chrono::days(day);
      met = events->getFirstEventInListAvailableToPlay() != nullptr;
    }
    EXPECT_TRUE(met) << "no event within four days of " << GameCalendar::dateToStandardString(first);
  }
}

// A three-stage run is open to a release build's player within a fortnight of any day of 2027.
TEST_F(ShippedScheduleTest, ANewPlayerMeetsAThreeStageRunWithinAFortnightAllThroughTheYear) {
  bootShipped();
  ASSERT_TRUE(EventsController::canShowThreeStageChallenge());
  // Scans the whole schedule because getFirstEventInListAvailableToPlay names a single event, and
  // the next test expects springfair02 from it while disco01 is listed ahead.
  const auto runOpen = [this] {
    for (const auto& event : events->allEvents()) {
      if (event->eventType == TimedEventType::threeStage && event->isEventVisibleInList() &&
          event->isEventAvailableToPlay())
        return true;
    }
    return false;
  };
  // Fourteen noon probes for each start; the last start, 12 December, ends its probes on the 25th,
  // still inside 2027.
  for (DateTime first = at("2027-01-01 12:00:00 am"); first < at("2027-12-13 12:00:00 am"); first += std::chrono::days(1)) {
    bool met = false;
    for (int day = 0; day < 14 && !met; ++day) {
      clock.utc = first + std::chrono::days(day) + std::chrono::hours(12);
      met = runOpen();
    }
    EXPECT_TRUE(met) << "no three-stage run within a fortnight of " << GameCalendar::dateToStandardString(first);
  }
}

// Over one fair and the next, with a three-stage run inside the first: each is listed two days
// before it starts, a fair becomes playable at its start, and each leaves the list when it ends.
TEST_F(ShippedScheduleTest, TheClockMovesEventsThroughAppearingStartingEndingAndLeaving) {
  bootShipped();
  // The times sit on both sides of each change: springfair02 is listed from midnight on the 3rd,
  // playable from the 5th, still there at the last second of the 14th and gone one second later.
  const struct {
    const char* now;
    std::vector<std::string> listed;
    const char* playable;
  } steps[] = {
      {"2026-12-31 11:59:59 pm", {"springfair01"}, "springfair01"},
      {"2027-01-02 11:59:59 pm", {}, ""},
      {"2027-01-03 12:00:00 am", {"springfair02"}, ""},
      {"2027-01-05 12:00:00 am", {"disco01", "springfair02"}, "springfair02"},
      {"2027-01-10 11:59:59 pm", {"disco01", "springfair02"}, "springfair02"},
      {"2027-01-11 12:00:00 am", {"springfair02"}, "springfair02"},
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
  // The catalogue has to be filled again before the events boot. bootShipped then destroys the old
  // controller, so the current event and its star cannot come from that object.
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
