/*
 * Starts a level and wins it at once, to see the hearts fall to 4 with the start and return to 5
 * with the win.
 */
#include <gtest/gtest.h>

#include "economy/hearts/LifeController.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "playfield/aim/DragInput.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "tests/app/PlayableGame.h"

namespace carom {
namespace {

using HeartsInPlayTest = PlayableGame;

TEST_F(HeartsInPlayTest, ALevelStartSpendsAHeartAndAWinGivesItBack) {
  ASSERT_TRUE(bootIntoLevel());
  const LifeController* hearts = LifeController::instance();
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  ASSERT_NE(hearts, nullptr);
  ASSERT_NE(director, nullptr);
  ASSERT_TRUE(hearts->hasBooted());
  // The hearts are read once the level waits for a drag, when the start has already been paid for.
  ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 10));
  EXPECT_EQ(hearts->livesLeft(), 4);

  bool ended = false;
  // Added before levelCompleted, so the notification is caught even if it is sent during that
  // call.
  NotificationServer::instance().addObserver(GameObject::create("watcher"), "LevelDidEnd",
                                             NotificationServer::SimpleAction([&] { ended = true; }));
  director->levelCompleted();
  ASSERT_TRUE(stepSeconds([&] { return ended; }, 15));
  EXPECT_EQ(hearts->livesLeft(), 5);
}

}  // namespace
}  // namespace carom
