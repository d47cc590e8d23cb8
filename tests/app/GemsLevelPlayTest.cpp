/*
 * Plays a gems level with real shots until it ends, and checks that the win comes with the
 * collected count at its target. Two sources of evidence are combined: notifications count broken
 * gem blocks and report the level's end, while a scan of the scene between shots looks for gems on
 * their way down. The observers write into locals of the test body, which the turn loop reads to
 * decide when to stop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/notifications/NotificationServer.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/treasures/TreasureItem.h"
#include "tests/app/PlayableGame.h"

namespace carom {
namespace {

constexpr int kGemsLevel = 5;

using GemsLevelPlayTest = PlayableGame;

// A gem counts when its falling treasure reaches the lower edge, not when its block breaks.
TEST_F(GemsLevelPlayTest, AGemsLevelIsWonByCollectingItsFallingGems) {
  ASSERT_TRUE(bootIntoLevel());
  ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 30));
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  BallLauncher* launcher = director->characterBallLauncher();
  // Level 1 ends first, as it would before the player picks another.
  director->forceLevelEnd();
  test.step(kFramesPerSecond);
  // Starts the level through the map's own entry point instead of taps; the two checks after it
  // confirm that this level is running and that its objective is gems.
  MapPanel::tryStartLevel(kGemsLevel, "", "main");
  ASSERT_EQ(director->levelNumber(), kGemsLevel);
  ASSERT_EQ(director->currentLevel()->objectiveMode, LevelObjectiveMode::gems);
  ASSERT_TRUE(stepSeconds([&] { return director->levelBuilder()->rowsPresented > 0; }, 5));

  bool ended = false;
  int gemBlocksBroken = 0;
  int fallingGemsAtTheBreaks = 0;
  GameObject* watcher = GameObject::create("watcher");
  auto& bus = NotificationServer::instance();
  // Registered only after level 1 was ended and stepped for a second, so that earlier end is not
  // taken for the end of the gems level.
  bus.addObserver(watcher, "LevelDidEnd", NotificationServer::SimpleAction([&ended] { ended = true; }));
  bus.addObserver(watcher, "BlockWasDestroyed", NotificationServer::Action([&](const std::any& payload) {
                    // The payload holds a block pointer, so payloadAs() yields a pointer to that
                    // pointer, or null for another type; hence the double dereference below.
                    PooledBlock* const* block = NotificationServer::payloadAs<PooledBlock*>(payload, "[test]");
                    if (block == nullptr || (*block)->currentType() != BlockType::gem) return;
                    ++gemBlocksBroken;
                    // The gem leaves the block as a falling treasure.
                    const std::vector<TreasureItem*> items = findObjectsOfType<TreasureItem>();
                    // Adds up the gems in the scene at each break, including earlier ones still
                    // falling. If the first break sees one gem and the second sees two, the sum is
                    // 3 for 2 blocks, so the final check uses "at least".
                    fallingGemsAtTheBreaks += static_cast<int>(std::count_if(
                        items.begin(), items.end(),
                        [](const TreasureItem* item) { return item->treasureType == BlockTreasureType::gem; }));
                  }));

  bool sawFallingGem = false;
  bool savedScreenshot = false;
  for (int turn = 0; turn < kMaxTurns && !ended; ++turn) {
    // The level can end while balls or gems are still moving, in which case no further aim comes;
    // without the first condition this would wait until the limit.
    ASSERT_TRUE(stepSeconds([&] { return ended || DragInput::isActiveAndWaitingForDragInput(); }, kMaxTurnSeconds));
    if (ended) break;
    soakShot(*director, *launcher, turn);
    // The throw must be under way before the next wait, which would otherwise be satisfied at once
    // by the aiming state left from before the shot.
    ASSERT_TRUE(stepSeconds([&] { return launcher->waitingForBalls(); }, 2));
    // The condition doubles as a watcher: gems exist only for a while between turns, so the scene
    // is searched each time the condition is evaluated.
    ASSERT_TRUE(stepSeconds(
        [&] {
          for (const TreasureItem* item : findObjectsOfType<TreasureItem>()) {
            if (item->treasureType != BlockTreasureType::gem) continue;
            sawFallingGem = true;
            // Saves one picture, once a gem has dropped below a height of 4. Setting
            // CAROM_SCREENSHOT_DIR puts a second copy in a folder of choice.
            if (!savedScreenshot && item->transform()->position().y < 4.0f) {
              RenderSystem::current()->saveCapture(test.dataFolder() / "falling-gem.png");
              if (const char* keep = std::getenv("CAROM_SCREENSHOT_DIR"))
                RenderSystem::current()->saveCapture(std::filesystem::path(keep) / "falling-gem.png");
              savedScreenshot = true;
            }
          }
          return ended || DragInput::isActiveAndWaitingForDragInput();
        },
        kMaxTurnSeconds));
  }
  // Also catches a loop that ran through its permitted turns without the level ending.
  ASSERT_TRUE(ended) << "the gems level never ended";
  EXPECT_TRUE(director->endings().lastLevelWon());
  EXPECT_TRUE(sawFallingGem);
  EXPECT_GE(gemBlocksBroken, 1);
  EXPECT_GE(fallingGemsAtTheBreaks, gemBlocksBroken) << "every broken gem block drops a falling gem";
  EXPECT_EQ(director->objectiveCurrentCount(), director->objectiveTotalCount());
  EXPECT_FALSE(test.log().contains("not matching the objectiveTotalCount"));
}

}  // namespace
}  // namespace carom
