/*
 * Checks the clock that drives timers, running totals, saved time stamps and the time spent away.
 * Frames of a quarter second move it forward after boot, while an absence is fed in through a
 * simulated run of larger steps. Stamps written to the state store during play are what a later
 * return measures against, and trusted time decides whether the result can be believed. The fakes
 * are installed before the clock is created, and values shared by the process are put back at the
 * end of a test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/clock/KTimer.h"
#include "foundation/clock/TimeController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "tests/foundation/clock/ClockFakes.h"
#include "tests/support/DeveloperBuildFlag.h"
#include "tests/support/TestGame.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

using namespace std::chrono_literals;

// Counts "ResetSessionStats" posts.
class SessionWatcher : public Component {
 public:
  int resets = 0;

 protected:
  void awake() override {
    NotificationServer::instance().addObserver(gameObject(), "ResetSessionStats",
                                               Notification::SimpleAction([this] { ++resets; }));
  }
};

// A quarter-second frame step keeps the sums exact.
class TimeControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { KDebug::SetLogLevel(KDebug::LogLevel::All); }
  void TearDown() override {
    // The time scale is global, so a fast-forwarded test would speed up the next one.
    Time::setTimeScale(1.0f);
    KDebug::SetLogLevel(KDebug::LogLevel::None);
  }

  // Both boot passes, then the frame that delivers the deferred completion.
  bool boot() {
    bool completed = false;
    clock->bootstrap(BootCompletion("clock bootstrap", [] {}));
    // The flag is a local captured by reference, so the completion has to arrive in the step
    // below, before the function returns.
    clock->bootstrapDidComplete(BootCompletion("clock completion", [&] { completed = true; }));
    test.step();
    return completed;
  }

  TestGame test{0.25};
  // Members are built in this order, so the fakes are already in place when the clock component is
  // added.
  FakeTrustedTime trusted;
  FakeStateStore store;
  TimeController* clock = GameObject::create("TimeController")->addComponent<TimeController>();
  SessionWatcher* watcher = GameObject::create("watcher")->addComponent<SessionWatcher>();
};

TEST_F(TimeControllerTest, AwayTimeIsFedInGrowingSteps) {
  struct Case {
    float seconds;
    int resets;
    double session;
  };
  // Steps: 10, 20, 30, 50, 80, 130, 210, 340, ... the last one cut to what is left.
  for (const Case& c :
       {Case{0, 0, 0}, Case{100, 0, 100}, Case{310, 0, 310}, Case{310.5f, 1, 0}, Case{900, 3, 30}, Case{1000, 4, 0}}) {
    clock->totalElapsedSessionTime = 0;
    clock->totalElapsedRealTime = 0;
    clock->totalElapsedGameTime = 0;
    watcher->resets = 0;
    KTimer timer(35.0f);
    TimeController::startTimer(&timer);
    clock->startAwaySimulation(c.seconds);
    TimeController::endTimer(&timer);
    EXPECT_EQ(watcher->resets, c.resets) << c.seconds;
    // Resets touch the session total; the real and game totals below keep the whole absence.
    EXPECT_NEAR(clock->totalElapsedSessionTime, c.session, 1e-3) << c.seconds;
    EXPECT_NEAR(clock->totalElapsedRealTime, c.seconds, 1e-3) << c.seconds;
    EXPECT_NEAR(clock->totalElapsedGameTime, c.seconds, 1e-3) << c.seconds;
    // Whole periods of 35 s, whatever the step sizes: 900 s give 25.
    EXPECT_EQ(timer.timerDidCompleteCycles, static_cast<int>(c.seconds / 35)) << c.seconds;
  }
}

TEST_F(TimeControllerTest, ReturnMeasuresTheAbsenceFromTheLastStamp) {
  struct Case {
    const char* name;
    std::chrono::seconds sinceStamp;  // negative: the clock went back
    std::chrono::seconds sinceGood;
    bool ready;
    double simulated;
    const char* flag;
  };
  // A clock that went back gives no away time, and it is flagged only if the current time is
  // trusted. In the last case the known good time is 50 s newer than the stamp, so the 100 s since
  // the stamp are not credited and the flag is raised.
  const Case cases[] = {
      {"100 s away", 100s, 100s, true, 100, "no"},
      {"rewound while trusted", -50s, -50s, true, 0, "yes"},
      {"rewound while offline", -50s, -50s, false, 0, "no"},
      {"known good after the stamp", 100s, 50s, true, 0, "yes"},
  };
  for (const Case& c : cases) {
    clock->totalElapsedGameTime = 0;
    trusted.ready = c.ready;
    // Subtracting a negative span puts the stamp 50 s into the future, as if the clock had been
    // turned back.
    store.dates["ts1"] = trusted.utc - c.sinceStamp;
    store.dates["tclkg"] = trusted.utc - c.sinceGood;
    clock->appDidReturnFromPause();
    EXPECT_NEAR(clock->totalElapsedGameTime, c.simulated, 1e-3) << c.name;
    // The texts are not cleared between cases, so a "no" after a "yes" shows that the flag is
    // written anew on every return.
    EXPECT_EQ(store.texts[TimeController::TimeShenanigansKey], c.flag) << c.name;
  }

  // Offline from the first run on: no known good time, so the device clock's absence counts.
  store.dates.clear();
  trusted.ready = false;
  store.dates["ts1"] = trusted.utc - 180s;
  clock->totalElapsedGameTime = 0;
  clock->appDidReturnFromPause();
  EXPECT_NEAR(clock->totalElapsedGameTime, 180, 1e-3);
  EXPECT_EQ(store.texts[TimeController::TimeShenanigansKey], "no");

  store.dates.clear();  // a first run has no stamps: no absence
  clock->totalElapsedGameTime = 0;
  clock->appDidReturnFromPause();
  EXPECT_EQ(clock->totalElapsedGameTime, 0);
  EXPECT_EQ(store.texts[TimeController::TimeShenanigansKey], "no");
}

TEST_F(TimeControllerTest, FramesAdvanceTimersAndTotalsAndStampAfter45ThenEvery15Seconds) {
  // Totals saved earlier are taken up at boot and grow from there: 1234 + 45.25 is saved as 1279,
  // and 99 + 45.25 as 144, with the fraction cut.
  store.texts["tce"] = "1234";
  store.texts["tcre"] = "99";
  ASSERT_TRUE(boot());
  // The frame that delivers the boot completion is already counted.
  EXPECT_DOUBLE_EQ(clock->totalElapsedGameTime, 1234 + 0.25);

  KTimer timer(10.0f);
  TimeController::startTimer(&timer);
  // Starting a timer twice must not list it twice, or it would advance at double speed.
  TimeController::startTimer(&timer);
  EXPECT_EQ(clock->allTimers.size(), 1u);

  // 179 frames are 44.75 s and the completion frame adds 0.25. The countdown has to fall below
  // zero, so the stamp comes one frame later.
  test.step(179);  // 45 s after the completion step, the countdown is exactly 0: no stamp yet
  EXPECT_FALSE(store.dates.contains("ts1"));
  test.step();
  EXPECT_EQ(store.dates["ts1"], trusted.utc);
  EXPECT_EQ(store.dates["tclkg"], trusted.utc);
  EXPECT_EQ(store.texts["tce"], "1279");
  EXPECT_EQ(store.texts["tcre"], "144");
  // The timer started after boot and has seen 180 frames, or 45 s: four periods of 10.
  EXPECT_EQ(timer.timerDidCompleteCycles, 4);

  trusted.ready = false;  // offline: the last known good time stays
  trusted.utc += 15s;
  const DateTime lastGood = store.dates["tclkg"];
  // 61 frames are 15.25 s, again one frame past the limit. The stamp follows the clock while
  // offline, but the known good time may not.
  test.step(61);
  EXPECT_EQ(store.dates["ts1"], trusted.utc);
  EXPECT_EQ(store.dates["tclkg"], lastGood);

  Time::setTimeScale(4.0f);  // a 10 s timer now completes every 2.5 s of wall time
  timer.clearCompletedCycles();
  timer.reset();
  // Ten frames of 0.25 s at four times the speed give exactly 10 s.
  test.step(10);
  EXPECT_EQ(timer.timerDidCompleteCycles, 1);

  TimeController::endTimer(&timer);
  EXPECT_FALSE(timer.timerIsActive);
  EXPECT_TRUE(clock->allTimers.empty());
  // Ending a timer that is no longer listed changes nothing.
  TimeController::endTimer(&timer);
  EXPECT_FALSE(timer.timerIsActive);
}

TEST_F(TimeControllerTest, ATimerDestroyedWhileStartedLeavesTheClock) {
  {
    KTimer shortLived(10.0f);
    TimeController::startTimer(&shortLived);
  }
  // The destructor has to take the timer off the list; otherwise the next line would advance an
  // object that no longer exists.
  EXPECT_TRUE(clock->allTimers.empty());
  clock->incrementAllTimers(5.0f);
}

TEST_F(TimeControllerTest, LevelTimeCountsTheCurrentLevelOnly) {
  ASSERT_TRUE(boot());
  NotificationServer& bus = NotificationServer::instance();
  // The reset starts the count and the end stops it: the first 8 frames give 2 s, the next 8 none.
  bus.postNotification("LevelDidReset");
  test.step(8);
  bus.postNotification("LevelDidEnd");
  test.step(8);
  EXPECT_EQ(clock->elapsedLevelSeconds(), 2);
  bus.postNotification("LevelDidReset");
  test.step(4);
  // The count starts from zero again: 4 frames are 1 s, not 3.
  EXPECT_EQ(clock->elapsedLevelSeconds(), 1);
}

TEST_F(TimeControllerTest, SpecialOfferResetIsJudgedOnTheWholeAbsence) {
  int resets = 0;
  const auto connection = TimeController::awayLongerThanSpecialOffer().connect([&] { ++resets; });
  // 14400 s exactly is not yet long enough.
  clock->startAwaySimulation(14400);
  EXPECT_EQ(resets, 0);
  // Following the step pattern, the largest step in this absence is 6100 s, and the last is cut to
  // 2050, so a test of single steps would miss it.
  clock->startAwaySimulation(18000);  // no single step reaches 14400 s, the absence does
  EXPECT_EQ(resets, 1);
  // The signal outlives the test, while the connected function refers to a local counter.
  TimeController::awayLongerThanSpecialOffer().disconnect(connection);
}

TEST_F(TimeControllerTest, NormalTimeScaleIsStoredInTheInvariantForm) {
  TimeController::setNormalTimeScale(1.5f);
  // The decimal point does not depend on the device culture, so the stored text can be read back
  // when the normal speed is restored.
  EXPECT_EQ(EnvironmentController::instance().stringForKey("normal time scale"), "1.5");
  TimeController::setTimeToNormal();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);
  EXPECT_FALSE(TimeController::isFastForwardActive());
  TimeController::fastForwardTime();
  EXPECT_TRUE(TimeController::isFastForwardActive());
  EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, "normal time scale");
}

TEST_F(TimeControllerTest, ManipulatedTimeIsReportedOnlyWithDebugButtons) {
  const DeveloperBuildFlag developerBuild;
  EnvironmentController::instance().addEnvironmentValueForKey("true", "showDebugButtons");
  // The panel named in the log below is opened through a menu, so one has to exist.
  GameObject::create("Menu")->addComponent<MenuController>();
  ASSERT_TRUE(boot());
  ASSERT_EQ(trusted.manipulated.size(), 1u);
  // The test calls the handler that boot registered, in place of the time source.
  trusted.manipulated[0]();
  EXPECT_TRUE(test.log().contains("[TimeController] cloudTimeHasBeenMessedWith fired off."));
  EXPECT_TRUE(test.log().contains("CloudTimeManipulationPanel"));
  EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, "showDebugButtons");
  destroyImmediate(clock->gameObject());
  // The fake keeps the emptied entry, so this shows that the destroyed clock withdrew its handler
  // and cannot be called back.
  EXPECT_FALSE(trusted.manipulated[0]);
}

TEST_F(TimeControllerTest, MissingClockIsLoggedAndAnswersNone) {
  destroyImmediate(clock->gameObject());
  // Asking for a missing clock gives null and does not create one, so callers have to check.
  EXPECT_EQ(TimeController::instance(), nullptr);
  EXPECT_TRUE(test.log().contains("Could not locate a TimeController object"));
}

}  // namespace
}  // namespace carom
