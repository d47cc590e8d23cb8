/*
 * Tests the hearts through their saved text, the game clock and the static calls made on them. A
 * test first sets the configuration and the "lfct" text, then boots the controller over them, and
 * then moves the clock by hand. Hearts change on the tick, so a test that waits for a regenerated
 * heart goes through `play` or `tick` before it looks. A test that boots twice destroys the first
 * controller in between, while the stored player state and the configuration carry over to the
 * second.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "economy/hearts/LifeController.h"
#include "economy/hearts/LifeControllerBooter.h"
#include "engine/buildflags/BuildTimeConfig.h"
#include "engine/notifications/NotificationServer.h"
#include "services/analytics/AnalyticsGameValues.h"
#include "tests/economy/hearts/HeartsFixture.h"

namespace carom::testing {
namespace {

TEST_F(HeartsTest, AFreshPlayerStartsWithFiveHeartsAndRegeneratesOnePerPeriodUpToTheMaximum) {
  struct Case {
    std::optional<std::string> startingLifeCount;
    int maximum;
  };
  // The unset case has to come first, since a configured value stays until the fixture is torn
  // down. A configured "0" still gives a maximum of 5, and "7" raises the maximum but not the five
  // hearts a new player starts with.
  for (const Case& c : {Case{std::nullopt, 5}, Case{"0", 5}, Case{"7", 7}}) {
    SCOPED_TRACE(c.startingLifeCount.value_or("unset"));
    if (c.startingLifeCount) configure("starting life count", *c.startingLifeCount);
    // Hearts saved during the case before would otherwise be loaded, and the player would not be
    // fresh.
    GameStateController::removePlayerKey("lfct");
    if (hearts) destroyImmediate(hearts);
    LifeController& lives = bootHearts();
    EXPECT_EQ(lives.livesLeft(), 5);
    EXPECT_EQ(lives.maxLives(), c.maximum);
    EXPECT_FLOAT_EQ(lives.lifeRegenerationTime(), 900.0f);
    lives.loseLife();
    EXPECT_EQ(lives.livesLeft(), 4);
    EXPECT_EQ(lives.nextLifeInMinutesAndSeconds(), "15:00");
    // 899 s and then 1 s make exactly one period of 900 s, which checks both sides of the
    // boundary.
    play(899.0f);
    EXPECT_EQ(lives.livesLeft(), 4) << "a heart needs the whole period";
    play(1.0f);
    EXPECT_EQ(lives.livesLeft(), 5);
    // Four more periods would take 5 hearts to 9. With a maximum of 7 the last two add nothing,
    // and with a maximum of 5 none of them does.
    for (int period = 0; period < 4; ++period) play(900.0f);
    EXPECT_EQ(lives.livesLeft(), c.maximum) << "periods at full hearts are dropped";
  }
}

TEST_F(HeartsTest, AnalyticsReadTheHeartBalanceWhileTheHeartsLive) {
  LifeController& lives = bootHearts();
  lives.loseLife();
  EXPECT_EQ(AnalyticsGameValues::heartBalance(), std::optional<std::int32_t>(4));
  destroyImmediate(hearts);
  hearts = nullptr;
  EXPECT_EQ(AnalyticsGameValues::heartBalance(), std::nullopt);
}

TEST_F(HeartsTest, TimeAwayRegeneratesOnTheFirstTickAfterTheReturn) {
  storeHearts("0,2,0");
  LifeController& lives = bootHearts();
  ASSERT_EQ(lives.livesLeft(), 2);
  // 2700 s is three periods of 900 s, so one tick has to add three hearts, 2 to 5.
  clock->startAwaySimulation(2700.0f);
  EXPECT_EQ(lives.livesLeft(), 2) << "hearts change on the tick, not inside the clock";
  tick();
  EXPECT_EQ(lives.livesLeft(), 5);
}

TEST_F(HeartsTest, LosingAHeartFromFullRestartsThePeriodOtherwiseThePeriodRunsOn) {
  struct Case {
    const char* stored;
    float secondsToNextHeart;
  };
  // 600 s into the period each time: from full the next heart is 900 s away, else 300 s.
  for (const Case& c : {Case{"600,5,0", 900.0f}, Case{"600,3,0", 300.0f}}) {
    SCOPED_TRACE(c.stored);
    storeHearts(c.stored);
    if (hearts) destroyImmediate(hearts);
    LifeController& lives = bootHearts();
    const int before = lives.livesLeft();
    lives.loseLife();
    // With "600,3,0" the loss leaves 2 hearts and 299 s bring the period to 899 s; the next second
    // completes it and gives the third heart back.
    play(c.secondsToNextHeart - 1.0f);
    EXPECT_EQ(lives.livesLeft(), before - 1);
    play(1.0f);
    EXPECT_EQ(lives.livesLeft(), before);
  }
}

TEST_F(HeartsTest, TheExtraHeartIsSpentFirstAndInfiniteHeartsSpendNothing) {
  configure("last life requires ad", "yes");
  storeHearts("0,1,0");
  LifeController& lives = bootHearts();
  EXPECT_TRUE(LifeController::isNextLifeAnAdLife());
  LifeController::awardExtraLife();
  LifeController::awardExtraLife();
  EXPECT_EQ(lives.extraLife(), 1) << "never more than one";
  EXPECT_FALSE(LifeController::isNextLifeAnAdLife()) << "the extra heart comes first";
  // This spend takes the extra heart from 1 to 0, so the single stored heart is still there for
  // the check below.
  LifeController::removeLife();
  EXPECT_EQ(lives.extraLife(), 0);
  EXPECT_EQ(lives.livesLeft(), 1);

  // With the extra heart gone, a spend would now take the last stored heart; only the infinite
  // stretch keeps the count at 1.
  lives.awardInfiniteLives(1.0f);
  LifeController::removeLife();
  EXPECT_EQ(lives.livesLeft(), 1);
  EXPECT_TRUE(LifeController::hasLivesLeft());
}

TEST_F(HeartsTest, InfiniteHeartsStackAndRefillTheHeartsWhenTheyEnd) {
  storeHearts("0,1,0");
  LifeController& lives = bootHearts();
  lives.awardInfiniteLives(1.0f);
  play(20.0f * 60.0f);
  // 20 of the first 60 minutes are gone when the second hour is added, so 40 + 60 = 100 minutes
  // remain. Playing 70 of them leaves the 30:00 read below.
  lives.awardInfiniteLives(1.0f);
  ASSERT_NE(lives.infiniteLifeTimer(), nullptr);
  EXPECT_FLOAT_EQ(lives.infiniteLifeTimer()->secondsRemaining(), 100.0f * 60.0f) << "1 h 40 min";
  play(70.0f * 60.0f);
  EXPECT_EQ(lives.infiniteTimerInMinutesAndSeconds(), "30:00");
  play(30.0f * 60.0f);
  EXPECT_FALSE(lives.hasInfiniteLives());
  EXPECT_EQ(lives.livesLeft(), 5);
  EXPECT_EQ(lives.infiniteTimerInMinutesAndSeconds(), "...");

  // Hours that are not positive would make a stretch that never ends.
  lives.awardInfiniteLives(0.0f);
  EXPECT_FALSE(lives.hasInfiniteLives());
  EXPECT_TRUE(test.log().contains("[LifeController] awardInfiniteLives refused 0 hours"));
}

// The fields of "lfct" are, in order, the seconds into the regeneration period, the hearts, the
// extra heart, and then the length and the elapsed seconds of the infinite stretch.
TEST_F(HeartsTest, HeartsRoundTripThroughLfctInTheirOrder) {
  storeHearts("120.5,3,1");
  LifeController& lives = bootHearts();
  lives.awardInfiniteLives(2.0f);
  // The step moves both timers: 120.5 s becomes 720.5 s, still short of the 900 s that would add a
  // heart, and the 7200 s stretch stands at 600 s. After the reload 7200 - 600 = 6600 s remain.
  clock->incrementAllTimers(600.0f);
  lives.saveState();
  EXPECT_EQ(storedHearts(), "720.5,3,1,7200,600");

  destroyImmediate(hearts);
  LifeController& again = bootHearts();
  EXPECT_EQ(again.livesLeft(), 3);
  EXPECT_EQ(again.extraLife(), 1);
  EXPECT_FLOAT_EQ(again.lifeRegenTimer()->elapsed, 720.5f);
  ASSERT_TRUE(again.hasInfiniteLives());
  EXPECT_FLOAT_EQ(again.infiniteLifeTimer()->secondsRemaining(), 6600.0f);
}

TEST_F(HeartsTest, TheInfiniteStretchIsReadOnlyFromAFiveItemList) {
  struct Case {
    const char* stored;
    int livesLeft;
    bool infinite;
  };
  // Four items lack the elapsed time and six are one too many, so neither starts a stretch, though
  // the 2 hearts are still read from both. Five items with 3600 and 10 start one, and five with a
  // length of 0 do not.
  for (const Case& c :
       {Case{"", 5, false}, Case{"0", 5, false}, Case{"0,2,0,3600", 2, false}, Case{"0,2,0,3600,10", 2, true},
        Case{"0,2,0,3600,10,1", 2, false}, Case{"0,2,0,0,0", 2, false}}) {
    SCOPED_TRACE(c.stored);
    storeHearts(c.stored);
    if (hearts) destroyImmediate(hearts);
    LifeController& lives = bootHearts();
    EXPECT_EQ(lives.livesLeft(), c.livesLeft);
    EXPECT_EQ(lives.extraLife(), 0);
    EXPECT_EQ(lives.hasInfiniteLives(), c.infinite);
  }
}

TEST_F(HeartsTest, AReturnedHeartIsSavedAtOnce) {
  storeHearts("0,3,0");
  bootHearts();
  // Nothing here calls `saveState`, so the stored text can change only if `addLife` writes it. It
  // has three fields because no infinite stretch is running.
  LifeController::addLife();
  EXPECT_EQ(storedHearts(), "0,4,0");
}

TEST_F(HeartsTest, PermanentHeartsRaiseTheMaximumAsTheirItemsAreOwned) {
  FakeDurables durables;
  // Number 3 is not defined, and owning 4 besides 2 still gives 6, so a heart beyond the gap does
  // not count. The pack gives 5 + 2 = 7.
  durables.defined = {"wumble_permanent_heart_1", "wumble_permanent_heart_2", "wumble_permanent_heart_4"};
  LifeController& lives = bootHearts();
  int redraws = 0;
  NotificationServer::instance().addObserver(GameObject::create("watcher"), LifeController::kUpdateNotification,
                                             NotificationServer::SimpleAction([&redraws] { ++redraws; }));
  EXPECT_EQ(lives.maxLives(), 5);
  struct Case {
    std::set<std::string> owned;
    int maximum;
  };
  for (const Case& c :
       {Case{{"wumble_permanent_heart_2"}, 6}, Case{{"wumble_permanent_heart_2", "wumble_permanent_heart_4"}, 6},
        Case{{"wumble_permanent_heart_pack"}, 7}}) {
    // The owned set is changed before the post, because the controller works out its maximum again
    // in answer to the notification.
    durables.owned = c.owned;
    NotificationServer::instance().postNotification("DurableItemsDidUpdate");
    EXPECT_EQ(lives.maxLives(), c.maximum);
  }
  // The maximum goes 5, 6, 6, 7, so the second of the three notifications changes nothing.
  EXPECT_EQ(redraws, 2) << "posted only when the maximum changed";
  EXPECT_EQ(lives.livesLeft(), 5) << "the maximum does not refill";
}

TEST_F(HeartsTest, TheLastHeartSpentSendsOutOfHearts) {
  RecordingEconomyAnalytics analytics;
  storeHearts("0,1,0");
  bootHearts();
  LifeController::checkForOutOfHeartsFailure();
  EXPECT_TRUE(analytics.outOfHearts.empty());
  // This spend and the check after it leave two events between them, while the check made with one
  // heart left sent none.
  LifeController::removeLife();
  LifeController::checkForOutOfHeartsFailure();
  EXPECT_EQ(analytics.outOfHearts, (std::vector<std::string>{"0  ", "0  "})) << "no level was played";
  EXPECT_FALSE(LifeController::hasLivesLeft());
}

TEST_F(HeartsTest, OnlyTheBuildsOwnFlagsKeepTheHeartsFromRunningOut) {
  configure("autotestNeverDie", "true");
  storeHearts("0,0,0");
  bootHearts();
  EXPECT_FALSE(LifeController::hasLivesLeft()) << "configuration text cannot switch it on";

  BuildTimeConfig::setRunTimeArgs(std::vector<std::string>{"-autotestNeverDie", "yes"});
  destroyImmediate(hearts);
  bootHearts();
  // The arguments are cleared before the last check, so the flag has to be taken up by the end of
  // the boot. Clearing them here also keeps them from reaching later tests.
  BuildTimeConfig::setRunTimeArgs(std::nullopt);
  EXPECT_TRUE(LifeController::hasLivesLeft());
}

TEST_F(HeartsTest, TheBooterGoesOnWithoutHearts) {
  auto* booter = GameObject::create("LifeControllerBooter")->addComponent<LifeControllerBooter>();
  bool completed = false;
  // No LifeController was created, yet the completion has to run, or a boot waiting on this step
  // would not go on.
  booter->bootstrap(BootCompletion("hearts", [&] { completed = true; }));
  EXPECT_TRUE(completed);
  EXPECT_TRUE(test.log().contains("[LifeControllerBooter] Cannot find LifeController to boot it."));
}

}  // namespace
}  // namespace carom::testing
