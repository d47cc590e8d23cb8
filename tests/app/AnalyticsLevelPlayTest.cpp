/*
 * Plays level 1 to its end with real shots, then reads the local analytics file back and compares
 * the start and end events with what the director reports. The level may be won or lost, so the
 * expected result and stars are taken from the ending that happened. Nothing is read until the
 * level has ended, because the end event is one of those checked.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/files/Files.h"
#include "platform/services/LocalEngineAnalyticsService.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "tests/app/PlayableGame.h"

namespace carom {
namespace {


using Json = nlohmann::ordered_json;

// Reads one JSON value per line, in the order written. A file that is not there gives an empty
// list, and a line that does not parse becomes a discarded value instead of throwing, because
// exceptions are turned off in the parse call.
std::vector<Json> recordedEvents() {
  std::vector<Json> events;
  std::istringstream lines(Files::readText(LocalEngineAnalyticsService::eventsFile()).value_or(""));
  for (std::string line; std::getline(lines, line);) events.push_back(Json::parse(line, nullptr, false));
  return events;
}

// Returns a pointer into the caller's vector, or null when no event has the name. The vector must
// stay alive and unchanged while the pointer is used.
const Json* firstNamed(const std::vector<Json>& events, const std::string& name) {
  for (const Json& event : events) {
    if (event.value("name", "") == name) return &event;
  }
  return nullptr;
}

// The ordered JSON type keeps keys as they stand in the file, so comparing this list checks their
// order as well as their names.
std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

using AnalyticsLevelPlayTest = PlayableGame;

TEST_F(AnalyticsLevelPlayTest, PlayingLevelOneWritesItsStartAndItsEndToTheLocalAnalyticsFile) {
  ASSERT_TRUE(bootIntoLevel()) << "the boot never ended";
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  ASSERT_NE(director, nullptr);
  BallLauncher* launcher = director->characterBallLauncher();
  ASSERT_NE(launcher, nullptr);
  bool ended = false;
  GameObject* watcher = GameObject::create("watcher");
  NotificationServer::instance().addObserver(watcher, "LevelDidEnd",
                                             NotificationServer::SimpleAction([&ended] { ended = true; }));
  // Each turn waits for either the end of the level or the launcher asking for a shot. The end may
  // be what finished the wait, so ended is looked at again before shooting. kMaxTurns bounds a
  // level that does not finish.
  for (int turn = 0; turn < kMaxTurns && !ended; ++turn) {
    ASSERT_TRUE(stepSeconds([&] { return ended || DragInput::isActiveAndWaitingForDragInput(); }, kMaxTurnSeconds));
    if (!ended) bankShot(launcher->transform()->position(), turn);
    test.step();
  }
  ASSERT_TRUE(ended) << "level 1 still running";

  const std::vector<Json> events = recordedEvents();
  ASSERT_NE(firstNamed(events, "EVENT_GAME_INSTALL"), nullptr) << "a first run reports the install";
  const Json* opened = firstNamed(events, "EVENT_APP_OPEN");
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ((*opened)["parameters"]["open_count"], 1);
  EXPECT_EQ((*opened)["parameters"]["times_opened_last_7_days"], 1);

  const Json* start = firstNamed(events, "EVENT_LEVEL_START");
  ASSERT_NE(start, nullptr);
  const Json& started = (*start)["parameters"];
  EXPECT_EQ(keysOf(started), (std::vector<std::string>{"aim_style", "coin_balance", "heart_bal", "level_complete",
                                                       "level_id", "win_streak"}));
  EXPECT_EQ(started["level_id"], "1");
  EXPECT_EQ(started["level_complete"], false);
  EXPECT_TRUE(started["aim_style"].is_boolean());
  EXPECT_EQ(started["coin_balance"], director->coinCount());

  const Json* end = firstNamed(events, "EVENT_LEVEL_CONCLUDE");
  ASSERT_NE(end, nullptr);
  const Json& concluded = (*end)["parameters"];
  EXPECT_EQ(keysOf(concluded),
            (std::vector<std::string>{"coin_balance", "continues_used", "heart_bal", "level_complete", "level_id",
                                      "powerups_used", "result", "score", "stars", "win_streak"}));
  EXPECT_EQ(concluded["level_id"], "1");
  const bool won = director->endings().lastLevelWon();
  EXPECT_EQ(concluded["result"], won ? "W" : "L");
  EXPECT_EQ(concluded["score"], director->scoreThisLevel());
  // A win with 2 stars must be recorded as W and 2, a loss as L and 0.
  EXPECT_EQ(concluded["stars"], won ? director->starsEarnedThisLevel() : 0);
  EXPECT_EQ(concluded["win_streak"], 0) << "the streak before this level's result";
  // Both pointers lie in the same vector, so taking data() away gives each event's position in the
  // file.
  EXPECT_LT(start - events.data(), end - events.data()) << "the start is written before the end";
}

}  // namespace
}  // namespace carom
