/*
 * Ends two levels in a row, the first by a win and the second by a quit, and checks through the
 * director and the flow which level number comes next and how long the pause before it lasts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/LevelFlow.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "playfield/aim/DragInput.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "tests/app/PlayableGame.h"

namespace carom {
namespace {

using LevelFlowTest = PlayableGame;

TEST_F(LevelFlowTest, AWinLeadsToTheNextLevelAndAQuitToTheSameOneAfterAPause) {
  struct Case {
    const char* ending;
    std::function<void(PlaytimeOverseer&)> end;
    int nextLevel;
  };
  // The cases run in order on one session: winning level 1 leads to 2, then quitting level 2 leads
  // to 2 again. Swapping them would break the expected numbers.
  const Case cases[] = {
      {"win", [](PlaytimeOverseer& director) { director.levelCompleted(); }, 2},
      {"quit", [](PlaytimeOverseer& director) { director.forceLevelEnd(); }, 2},
  };
  ASSERT_TRUE(bootToTheEnd());
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  const LevelFlow* flow = findObjectOfType<LevelFlow>();
  ASSERT_NE(director, nullptr);
  ASSERT_NE(flow, nullptr);
  // A negative time means that no "LevelDidEnd" has arrived yet.
  double endedAt = -1.0;
  NotificationServer::instance().addObserver(GameObject::create("watcher"), "LevelDidEnd",
                                             NotificationServer::SimpleAction([&] { endedAt = Time::time(); }));
  int level = 1;
  for (const Case& c : cases) {
    ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 10)) << c.ending;
    ASSERT_EQ(director->levelNumber(), level) << c.ending;
    // Cleared before each ending, or the time kept from the previous case would satisfy the wait
    // below at once.
    endedAt = -1.0;
    c.end(*director);
    ASSERT_TRUE(stepSeconds([&] { return endedAt >= 0.0; }, 15)) << c.ending << ": the level never ended";
    ASSERT_TRUE(stepSeconds([&] { return !director->levelIsComplete; }, 5)) << c.ending << ": no level followed";
    // The 0.01 absorbs rounding in the time difference.
    EXPECT_GE(Time::time() - endedAt, flow->pauseBetweenLevels - 0.01) << c.ending;
    EXPECT_EQ(director->levelNumber(), c.nextLevel) << c.ending;
    EXPECT_EQ(flow->levelNumber(), c.nextLevel) << c.ending;
    level = c.nextLevel;
  }
}

}  // namespace
}  // namespace carom
