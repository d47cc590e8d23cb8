/*
 * Plays one level from a fresh boot to its end and then compares the segment counters with what
 * that single boot and single game should leave. The same numbers are checked in three places: the
 * fields of SegmentController, the boot count in the device preferences, and the player state
 * string. The level may be won or lost, so the expectations that depend on the result are derived
 * from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/notifications/NotificationServer.h"
#include "foundation/state/GameStateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/Preferences.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "services/segments/SegmentController.h"
#include "tests/app/PlayableGame.h"

namespace carom {
namespace {


using SegmentCountersPlayTest = PlayableGame;

TEST_F(SegmentCountersPlayTest, OneBootAndOnePlayedLevelAreWhatTheCountersHold) {
  ASSERT_TRUE(bootIntoLevel()) << "the boot never ended";
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  ASSERT_NE(director, nullptr);
  BallLauncher* launcher = director->characterBallLauncher();
  ASSERT_NE(launcher, nullptr);
  bool ended = false;
  GameObject* watcher = GameObject::create("watcher");
  // The handler writes to a local of this test, and the loop below reads it to learn that the
  // level is over.
  NotificationServer::instance().addObserver(watcher, "LevelDidEnd",
                                             NotificationServer::SimpleAction([&ended] { ended = true; }));
  for (int turn = 0; turn < kMaxTurns && !ended; ++turn) {
    // The wait also ends with the level, since no further drag input would come after the last
    // shot.
    ASSERT_TRUE(stepSeconds([&] { return ended || DragInput::isActiveAndWaitingForDragInput(); }, kMaxTurnSeconds));
    if (!ended) bankShot(launcher->transform()->position(), turn);
    test.step();
  }
  ASSERT_TRUE(ended) << "level 1 still running";

  const SegmentController* segments = SegmentController::instance();
  ASSERT_NE(segments, nullptr);
  EXPECT_EQ(segments->bootCount, 1);
  EXPECT_EQ(Preferences::device().getInt(SegmentController::kBootCountOnDeviceKey), 1);
  EXPECT_EQ(segments->gamesStarted, 1);
  EXPECT_EQ(segments->gamesEnded, 1);
  EXPECT_EQ(segments->gamesStartedThisSession, 1);
  EXPECT_EQ(segments->gamesEndedSinceLastAd, 1);
  EXPECT_EQ(segments->levelAttempts, (std::vector<std::int32_t>{0, 1, 0}));
  const bool failed = !director->endings().lastLevelWon();
  EXPECT_EQ(SegmentController::isPlayerInSegment(PlayerSegment::hasFailedAtLeastOneLevel), failed);
  EXPECT_FALSE(SegmentController::isPlayerInSegment(PlayerSegment::buyer));
  // A lost level puts 8 in the first field and a won one 0, so the whole string is
  // "8,1,1,1,0,3,0,1,0" or "0,1,1,1,0,3,0,1,0". Its last three numbers agree with the level
  // attempts checked above.
  const std::string flags = failed ? "8" : "0";
  EXPECT_EQ(GameStateController::playerStringForKey(SegmentController::kStateKey, ""), flags + ",1,1,1,0,3,0,1,0");
}

}  // namespace
}  // namespace carom
