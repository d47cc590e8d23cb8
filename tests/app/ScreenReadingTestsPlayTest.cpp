/*
 * Runs the scripted screen-reading tests against the booted game and checks what they leave in the
 * player's state. ScreenReadingRun fixes the date, flags and seeds in its constructor; boot finds
 * the bot and runner, and run plays the named test and collects each ended test in `ended`. The
 * order is construct, boot, then run, with any observers or player state set up between the last
 * two. The tests cover main levels, the daily challenge and timed events, including events that
 * cannot be played on the chosen date.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "devtools/bot/AutotestController.h"
#include "devtools/script/AutotestScriptController.h"
#include "economy/chestreveal/ChestOpenPanel.h"
#include "engine/buildflags/BuildTimeConfig.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/random/KuldraRandom.h"
#include "engine/time/CloudTime.h"
#include "foundation/clock/GameCalendar.h"
#include "foundation/clock/TimeController.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"
#include "platform/core/Objects.h"
#include "platform/core/PlatformRandom.h"
#include "platform/device/Preferences.h"
#include "platform/render/RenderSystem.h"
#include "tests/app/PlayableGame.h"
#include "tests/foundation/clock/ClockFakes.h"
#include "tests/support/ConfiguredValues.h"
#include "tests/support/net/LoopbackTimeServer.h"

namespace carom {
namespace {

// The most time one run may take; stepping ends earlier once the bot is idle.
constexpr int kScreenTestSeconds = 9000;

// The whole game booted headless with the test bot and its scripted runner on the shipped content,
// on a fixed trusted date, running the one test named by the flags (after the return to the map).
class ScreenReadingRun : public PlayableGame {
 public:
  explicit ScreenReadingRun(std::vector<std::string> flags, const char* date = "2027-03-05 12:00:00 pm") {
    // The members are already built when this body runs, so the fake clock holds the date well
    // before the boot reads any time. A test picks another date to move an event into or out of
    // reach.
    clock.utc = GameCalendar::parseDate(date);
    RenderSystem::current()->resize(1080, 1920);
    BuildTimeConfig::setRunTimeArgs(std::move(flags));
    PlatformRandom::seed(5);
    KuldraRandom::seedUnseeded(5);
  }
  // The arguments are global; clearing them keeps one test's flags from reaching the next.
  ~ScreenReadingRun() override { BuildTimeConfig::setRunTimeArgs(std::nullopt); }
  void TestBody() override {}

  // `bot` and `runner` are set only here, and run uses them unchecked, so a test has to assert
  // that this returned true.
  bool boot() {
    if (!bootToTheEnd()) return false;
    bot = findObjectOfType<AutotestController>();
    runner = findObjectOfType<AutotestScriptController>();
    if (bot == nullptr || runner == nullptr) return false;
    Preferences::device().setString(AutotestScriptController::kLastTestPreference, "get_to_map");
    return true;
  }

  // Runs the named test `runs` times, each after a return to the map; `ended` hears every test
  // that ended.
  bool run(const std::string& id, int runs = 1) {
    runner->bootstrap();
    // The ended test is stored before it is counted, so runsOf includes it. Only endings of the
    // named id count towards `runs`: asked for two, the handler lets the bot go on after the first
    // and stops it at the second.
    runner->testDidEnd = [this, id, runs](const ScriptedTest& test) {
      ended.push_back(test);
      // Called before the bot may be stopped, so a test can change the player's state between two
      // runs.
      if (afterEach) afterEach(test);
      if (static_cast<int>(runsOf(id).size()) >= runs) bot->changeMode(AutotestMode::none);
    };
    bot->tryStart();
    // As the stop comes from inside the handler, the wait also asks that the runner has finished
    // its step and that the bot's mode is off.
    const bool done = stepSeconds(
        [this] { return !ended.empty() && !runner->isStepping() && bot->mode == AutotestMode::none; }, kScreenTestSeconds);
    for (const ScriptedTest& test : ended) std::fprintf(stderr, "[screen tests] %s\n", test.description().c_str());
    // Names the panel the run was stuck on, which is the first thing to know about a run that
    // never ended.
    if (!done)
      std::fprintf(stderr, "[screen tests] still on %s\n", AutotestScriptController::currentPanelName().c_str());
    return done;
  }

  // The runs of one test, in order.
  std::vector<ScriptedTest> runsOf(const std::string& id) const {
    std::vector<ScriptedTest> runs;
    for (const ScriptedTest& test : ended) {
      if (test.testID == id) runs.push_back(test);
    }
    return runs;
  }

  // Waits for the network time, which the game asks for once it has booted.
  bool networkTimeIsIn() {
    return stepSeconds([] { return CloudTime::IsReady(); }, 120);
  }

  FakeTrustedTime clock;
  LoopbackTimeServer timeServer;
  AutotestController* bot = nullptr;
  AutotestScriptController* runner = nullptr;
  std::vector<ScriptedTest> ended;
  std::function<void(const ScriptedTest&)> afterEach;
};

int highestMainLevel() { return LevelController::instance()->highestLevelUnlocked(std::string_view("main")); }

TEST(ScreenReadingTestsPlayTest, ALevelRangeOfOneLevelResetsToItPlaysItUntilWonAndPasses) {
  // The lowest and the highest level are both 2, so the range holds a single level.
  ScreenReadingRun game({"-minLevel", "2", "-maxLevel", "2", "-test", "levels_2_2"});
  ASSERT_TRUE(game.boot());
  ASSERT_TRUE(game.run("levels_2_2"));
  const std::vector<ScriptedTest> runs = game.runsOf("levels_2_2");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].passed()) << runs[0].error;
  EXPECT_EQ(highestMainLevel(), 3) << "level 2 won, and nothing after it played";
  LevelController* levels = LevelController::instance();
  EXPECT_GE(levels->totalStarsEarnedOnLevel(2, "main"), 1);
  // Level 3 being unlocked shows that level 2 was won; its having no star shows that the run
  // stopped there.
  EXPECT_EQ(levels->totalStarsEarnedOnLevel(3, "main"), 0);
}

// Completes every main-map level up to `last` that has no star yet, with its first star.
void oneStarUpTo(int last) {
  LevelController* levels = LevelController::instance();
  for (int level = 1; level <= last; ++level) {
    // A number without a level gives an empty reference and is skipped. Levels that already have a
    // star are left alone, so a real win keeps its result.
    const LevelController::LevelRef meta = levels->levelWithNumber(level, std::nullopt, "main");
    if (meta && levels->totalStarsEarnedOnLevel(level, "main") == 0)
      levels->levelWasCompleted(meta, meta->scoreNeededForStar(1));
  }
}

TEST(ScreenReadingTestsPlayTest, TheHighestLevelIsPlayedUntilWonAndALaterRunPastItPassesWithoutPlaying) {
  ScreenReadingRun game({"-test", "play_highest_level"});
  ASSERT_TRUE(game.boot());
  AutotestScriptController::setTheStateToLevel(12, 3000);
  // Confirms the starting point, since the expectations below count on from level 12.
  ASSERT_EQ(highestMainLevel(), 12);
  int levelsEnded = 0;
  NotificationServer::instance().addObserver(game.runner->gameObject(), "LevelDidEnd",
                                             NotificationServer::SimpleAction([&levelsEnded] { ++levelsEnded; }));
  // Stays at -1 until the first run has ended, which is how the handler tells the first run from
  // the second.
  int endedAfterFirstRun = -1;
  game.afterEach = [&](const ScriptedTest& test) {
    // Leaves out the other tests that end in between, and the second run once the first has been
    // recorded.
    if (test.testID != "play_highest_level" || endedAfterFirstRun >= 0) return;
    EXPECT_EQ(highestMainLevel(), 13) << "the first run stops once level 12 is won";
    // Recorded before the levels are completed by hand, so the final comparison covers everything
    // that happens after the first run.
    endedAfterFirstRun = levelsEnded;
    // Level 12 is already won, so this completes 13, 14 and 15 and makes 16 the highest level.
    // That puts the player past the level the first run had to win.
    oneStarUpTo(15);
  };
  ASSERT_TRUE(game.run("play_highest_level", 2));
  const std::vector<ScriptedTest> runs = game.runsOf("play_highest_level");
  ASSERT_EQ(runs.size(), 2u);
  for (const ScriptedTest& run : runs) EXPECT_TRUE(run.passed()) << run.error;
  EXPECT_GE(endedAfterFirstRun, 1);
  // The count has not moved since the first run, so the second pass came without a level being
  // ended.
  EXPECT_EQ(levelsEnded, endedAfterFirstRun) << "the second run played no level";
  EXPECT_EQ(highestMainLevel(), 16);
}

TEST(ScreenReadingTestsPlayTest, TheDailyChallengeIsResetPlayedFromTheEventsListWonAndItsChestClaimed) {
  ScreenReadingRun game({"-test", "daily_challenge"});
  ASSERT_TRUE(game.boot());
  // The trusted time has to be in before the run starts, as the challenge belongs to a day and the
  // check below compares that day with today.
  ASSERT_TRUE(game.networkTimeIsIn());
  int chestsOpened = 0;
  // The observer hangs on the runner's object, which can be used only after the boot has found it.
  NotificationServer::instance().addObserver(game.runner->gameObject(), ChestOpenPanel::kOpenedNotification,
                                             NotificationServer::SimpleAction([&chestsOpened] { ++chestsOpened; }));
  ASSERT_TRUE(game.run("daily_challenge"));
  const std::vector<ScriptedTest> runs = game.runsOf("daily_challenge");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].passed()) << runs[0].error;
  EXPECT_GE(highestMainLevel(), 50) << "the player was set past the challenge's unlock";
  // The stored day of the last played challenge must be the day of the fixed clock.
  EXPECT_EQ(GameStateController::playerIntForKey("tcchalllastplayed", 0), TimeController::GetTodayInt());
  EXPECT_EQ(chestsOpened, 1);
}

TEST(ScreenReadingTestsPlayTest, AMapEventIsPlayedFromTheEventsListToItsLastLevelAndItsChestOpened) {
  // The spring fair's run of the fifth of March.
  ScreenReadingRun game({"-test", "map_event_springfair06"});
  ASSERT_TRUE(game.boot());
  ASSERT_TRUE(game.networkTimeIsIn());
  int chestsOpened = 0;
  NotificationServer::instance().addObserver(game.runner->gameObject(), ChestOpenPanel::kOpenedNotification,
                                             NotificationServer::SimpleAction([&chestsOpened] { ++chestsOpened; }));
  ASSERT_TRUE(game.run("map_event_springfair06"));
  const std::vector<ScriptedTest> runs = game.runsOf("map_event_springfair06");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].passed()) << runs[0].error;
  LevelController* levels = LevelController::instance();
  // The first star on each of the ten event levels shows that the run went through them all and
  // did not just reach the last one.
  for (int level = 1; level <= 10; ++level)
    EXPECT_TRUE(levels->starForLevel(level, std::string_view("springfair06"), 1)) << "event level " << level;
  EXPECT_GE(chestsOpened, 1) << "the event's final chest";
}

// The events' developer switch, on while it lives: a forced event plays whatever the schedule says.
class ForcedEvents {
 public:
  // The switch is a static flag, so tying it to a scope turns it off again even when an assertion
  // leaves the test early.
  ForcedEvents() { EventsController::developmentBuild = true; }
  ~ForcedEvents() { EventsController::developmentBuild = false; }
  // Not copyable, because the end of a copy would turn the switch off while the first one still
  // lives.
  ForcedEvents(const ForcedEvents&) = delete;
  ForcedEvents& operator=(const ForcedEvents&) = delete;
};

// Between two shipped runs, the next one is forced open and played.
TEST(ScreenReadingTestsPlayTest, TheNextThreeStageEventIsBoughtIntoAndItsThreeStagesPlayedToTheFinalChest) {
  ScreenReadingRun game({"-test", "three_stage"}, "2027-03-10 12:00:00 pm");
  ASSERT_TRUE(game.boot());
  // Switched on after the boot, so the game boots as a player's does.
  const ForcedEvents forced;
  EventsController* events = EventsController::ifPresent();
  // Held from before the run, so the entry fee can be checked afterwards on the same event.
  const std::shared_ptr<TimedEventMeta> next = events->getNextThreeStageTimedEventMeta();
  ASSERT_NE(next, nullptr);
  // Makes sure the date really falls outside the event's run; otherwise playing it would say
  // nothing about forcing it open.
  EXPECT_FALSE(next->isEventAvailableToPlay()) << "the run starts later";
  ASSERT_TRUE(game.networkTimeIsIn());
  int chestsOpened = 0;
  int runsCompleted = 0;
  NotificationServer::instance().addObserver(game.runner->gameObject(), ChestOpenPanel::kOpenedNotification,
                                             NotificationServer::SimpleAction([&chestsOpened] { ++chestsOpened; }));
  NotificationServer::instance().addObserver(game.runner->gameObject(), TimedEventMeta::kThreeStageComplete,
                                             NotificationServer::SimpleAction([&runsCompleted] { ++runsCompleted; }));
  ASSERT_TRUE(game.run("three_stage"));
  const std::vector<ScriptedTest> runs = game.runsOf("three_stage");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].passed()) << runs[0].error;
  EXPECT_TRUE(next->isEntryFeePaid());
  // Exactly one completion: the three stages together count as one finished run.
  EXPECT_EQ(runsCompleted, 1);
  EXPECT_GE(chestsOpened, 1) << "the run's final chest";
}

// One case: the id of the scripted test, the date the game believes it is, and the whole error
// line expected.
struct EventOutOfReach {
  const char* test;
  const char* date;
  const char* failure;
};

class ScreenReadingEventOutOfReachTest : public ::testing::TestWithParam<EventOutOfReach> {};

// An event the release schedule does not run now fails its test softly with a line that says so.
TEST_P(ScreenReadingEventOutOfReachTest, FailsSoftlyWithItsReason) {
  const EventOutOfReach outOfReach = GetParam();
  ScreenReadingRun game({"-test", outOfReach.test}, outOfReach.date);
  ASSERT_TRUE(game.boot());
  // The run itself must still come to its end; only the scripted test within it fails.
  ASSERT_TRUE(game.run(outOfReach.test));
  const std::vector<ScriptedTest> runs = game.runsOf(outOfReach.test);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].failed());
  // The error is compared in full, so a failure for some other reason does not pass as this one.
  EXPECT_EQ(runs[0].error, outOfReach.failure);
}

// Each entry becomes a test of its own with its own boot, so the two dates do not affect each
// other.
INSTANTIATE_TEST_SUITE_P(
    Events, ScreenReadingEventOutOfReachTest,
    ::testing::Values(
        // The spring fair's run of the nineteenth of January is over on the fifth of March.
        EventOutOfReach{"map_event_springfair03", "2027-03-05 12:00:00 pm",
                        "[AutotestPlayHighestMapEventLevel] the event springfair03 cannot be played now"},
        // Past the year's last three-stage run none is left to play.
        EventOutOfReach{"three_stage", "2027-12-28 12:00:00 pm",
                        "[AutotestPlayThreeStage] there is no three-stage event to play"}));

}  // namespace
}  // namespace carom
