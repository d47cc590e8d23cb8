/*
 * Checks the counters that place a player in segments and pace adverts: what each game event
 * changes, what is saved and what a new controller reads back. Events go through static calls and
 * the results are read from the component or from its saved, comma-separated string. Totals, flags
 * and attempts per level survive a reload, while the session counts and the games since the last
 * advert start at zero. The state store has to be booted before a controller, which loads from it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/state/GameStateController.h"
#include "platform/core/GameObject.h"
#include "platform/device/Preferences.h"
#include "services/segments/SegmentController.h"
#include "services/segments/SegmentControllerBooter.h"
#include "tests/foundation/support/BootedStateStore.h"

namespace carom {
namespace {

using Attempts = std::vector<std::int32_t>;

class SegmentControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(state.boot());
    segments = GameObject::create("SegmentController")->addComponent<SegmentController>();
    segments->bootstrap();
  }
  void TearDown() override {
    // The environment outlives the test, so an interval left here would pace adverts in later
    // ones.
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, SegmentController::kGamesIntervalKey);
  }

  // The first field is the flag word, the third the games started and the fourth the games ended.
  // The sixth says how many attempt counts follow it.
  static std::string saved() { return GameStateController::playerStringForKey(SegmentController::kStateKey, ""); }
  static void setInterval(const char* games) {
    EnvironmentController::instance().addEnvironmentValueForKey(games, SegmentController::kGamesIntervalKey);
  }

  BootedStateStore state;
  SegmentController* segments = nullptr;
};

TEST_F(SegmentControllerTest, StartsAndEndsAreSavedInTableOrderWithOneSpareAttempt) {
  SegmentController::gameDidStart(1, true);
  // Attempts are indexed by level and the table reaches one place beyond the level played: level 1
  // needs three entries, and level 3 below grows it to five.
  EXPECT_EQ(segments->levelAttempts, (Attempts{0, 1, 0}));
  EXPECT_EQ(saved(), "0,0,1,0,0,3,0,1,0");

  // Outside the main map the start counts, but not as an attempt.
  SegmentController::gameDidStart(4, false);
  // A negative level has no place in the table, so even on the main map it raises just the number
  // of starts.
  SegmentController::gameDidStart(-1, true);
  SegmentController::gameDidEnd();
  SegmentController::freeGiftDidAward();
  SegmentController::appDidBoot();
  // Three starts and one end are in the third and fourth fields; the free gift and the boot
  // account for the ones in the second and fifth. The attempts are unchanged.
  EXPECT_EQ(saved(), "0,1,3,1,1,3,0,1,0");
  EXPECT_EQ(segments->gamesStartedThisSession, 3);
  EXPECT_EQ(segments->gamesEndedThisSession, 1);

  SegmentController::gameDidStart(3, true);
  EXPECT_EQ(segments->levelAttempts, (Attempts{0, 1, 0, 1, 0}));
  EXPECT_EQ(segments->numberOfAttempts(3), 1);
  EXPECT_EQ(segments->numberOfAttempts(0), 0);
  // Level 5 lies just past the five entries, and asking for it gives 0 instead of reading beyond
  // the table.
  EXPECT_EQ(segments->numberOfAttempts(5), 0);
}

TEST_F(SegmentControllerTest, ALoadReadsEveryCounterBackAndTheSessionCountsStartOver) {
  SegmentController::setPlayerInSegment(PlayerSegment::buyer);
  SegmentController::setPlayerInSegment(PlayerSegment::hasFailedAtLeastOneLevel);
  SegmentController::gameDidStart(2, true);
  SegmentController::gameDidEnd();
  const std::string before = saved();

  // A second controller on the same store has nothing but the saved string to go by, so what it
  // reports was really saved.
  auto* reloaded = GameObject::create("Reloaded")->addComponent<SegmentController>();
  reloaded->bootstrap();
  // The buyer flag is the bit worth 1, so failing a level is the bit worth 8.
  EXPECT_EQ(reloaded->stateFlagWord(), 0b1001);
  EXPECT_EQ(reloaded->gamesStarted, 1);
  EXPECT_EQ(reloaded->gamesEnded, 1);
  EXPECT_EQ(reloaded->gamesEndedSinceLastAd, 0);
  EXPECT_EQ(reloaded->gamesStartedThisSession, 0);
  EXPECT_EQ(reloaded->levelAttempts, (Attempts{0, 0, 1, 0}));
  reloaded->saveState();
  // Saving straight after a load must give the same string, which shows that fields are written in
  // the order they are read.
  EXPECT_EQ(saved(), before);
}

TEST_F(SegmentControllerTest, TheBuyerSegmentStaysUntilTheStateIsCleared) {
  EXPECT_FALSE(SegmentController::isPlayerInSegment(PlayerSegment::buyer));
  SegmentController::setPlayerInSegment(PlayerSegment::buyer);
  // Setting a segment twice leaves the word at 1, because a flag is set and not added.
  SegmentController::setPlayerInSegment(PlayerSegment::buyer);
  EXPECT_TRUE(SegmentController::isPlayerInSegment(PlayerSegment::buyer));
  EXPECT_FALSE(SegmentController::isPlayerInSegment(PlayerSegment::hasFailedAtLeastOneLevel));
  EXPECT_EQ(segments->stateFlagWord(), 1);
  SegmentController::gameDidStart(2, true);

  segments->clearState();
  EXPECT_FALSE(SegmentController::isPlayerInSegment(PlayerSegment::buyer));
  EXPECT_EQ(segments->gamesStarted, 0);
  EXPECT_TRUE(segments->levelAttempts.empty()) << "a cleared state keeps no attempts to save back";
  SegmentController::gameDidEnd();
  // The end after the clearing is the single count left, and the attempt table is saved as length
  // 0 with nothing after it.
  EXPECT_EQ(saved(), "0,0,0,1,0,0");
}

TEST_F(SegmentControllerTest, PacingCountsLevelsEndedSinceTheLastAdvert) {
  setInterval("0");
  SegmentController::adDidComplete();
  // With an interval of 0 no game has to end first, so the wait is over straight after an advert.
  EXPECT_TRUE(SegmentController::gamedEndedSinceLastAdHasElapsed());

  setInterval("3");
  std::vector<bool> answers;
  for (int ended = 0; ended < 4; ++ended) {
    // Asked before each end, so the answers belong to 0, 1, 2 and 3 games ended; an interval of 3
    // is met at exactly 3.
    answers.push_back(SegmentController::gamedEndedSinceLastAdHasElapsed());
    SegmentController::gameDidEnd();
  }
  EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true}));
  EXPECT_TRUE(state.game.log().contains("segment game countdown: 3"));
  SegmentController::adDidComplete();
  EXPECT_FALSE(SegmentController::gamedEndedSinceLastAdHasElapsed());
  EXPECT_EQ(segments->gamesEnded, 4) << "an advert resets only its own count";
}

TEST_F(SegmentControllerTest, BootsCountInTheStateAndOnTheDeviceAndSessionsResetOnTheClocksNotice) {
  // The device count starts at 7 and the saved state at 0, so one boot giving 8 and 1 shows that
  // they are kept apart.
  Preferences::device().setInt(SegmentController::kBootCountOnDeviceKey, 7);
  SegmentController::appDidBoot();
  EXPECT_EQ(segments->bootCount, 1);
  EXPECT_EQ(Preferences::device().getInt(SegmentController::kBootCountOnDeviceKey), 8);

  SegmentController::gameDidStart(1, true);
  SegmentController::gameDidEnd();
  NotificationServer::instance().postNotification(SegmentController::kResetSessionStatsNotification);
  EXPECT_EQ(segments->gamesStartedThisSession, 0);
  EXPECT_EQ(segments->gamesEndedThisSession, 0);
  EXPECT_EQ(segments->gamesStarted, 1);
}

TEST_F(SegmentControllerTest, ADamagedCountReadsNoMoreAttemptsThanAreStored) {
  // Claims two billion attempts but stores a single one, the 4. The load has to stop at the fields
  // that exist rather than trust the number for its size.
  GameStateController::setPlayerStringForKey(SegmentController::kStateKey, "0,0,0,0,0,2000000000,4");
  auto* reloaded = GameObject::create("Reloaded")->addComponent<SegmentController>();
  reloaded->loadState();
  EXPECT_LE(reloaded->levelAttempts.size(), 7u);
  EXPECT_EQ(reloaded->levelAttempts.front(), 4);
}

TEST(SegmentControllerBooterTest, WithoutAControllerTheBootStopsWithItsReason) {
  BootedStateStore state;
  ASSERT_TRUE(state.boot());
  auto* booter = GameObject::create("Booter")->addComponent<SegmentControllerBooter>();
  bool completed = false;
  booter->bootstrap(BootCompletion("SegmentControllerBooter", [&completed] { completed = true; }));
  // No controller has been created or assigned yet, so the completion must stay uncalled; running
  // it would report a boot that never happened.
  EXPECT_FALSE(completed);
  EXPECT_TRUE(state.game.log().contains("[SegmentControllerBooter] Cannot find SegmentController to boot it."));

  // The same booter succeeds once it has its target, so the failed attempt leaves nothing behind
  // that blocks a later one.
  booter->itemToBoot = Ref<SegmentController>(GameObject::create("Segments")->addComponent<SegmentController>());
  booter->bootstrap(BootCompletion("SegmentControllerBooter", [&completed] { completed = true; }));
  EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace carom
