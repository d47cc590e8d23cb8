/*
 * Plays level 43 from its start to its win with scripted throws, and checks that the
 * notifications, the director and the painting overlay agree on how many blocks were broken. The
 * game first boots into level 1, which is ended by force so that the painting level can start
 * through the map's own gate. After that a turn waits for aiming, throws through soakShot and
 * waits for the launcher, while observers registered before the first throw keep the flag and the
 * count that the loop and the last checks read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/notifications/NotificationServer.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/render/RenderSystem.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/docblock/DocBlockController.h"
#include "playfield/docblock/DocBlockEndOfLevel.h"
#include "playfield/painting/PlayfieldPaintingOverlay.h"
#include "tests/app/PlayableGame.h"

namespace carom {
namespace {

constexpr int kPaintingLevel = 43;
constexpr int kPaintingTurns = 60;

using PaintingLevelPlayTest = PlayableGame;

// Every painting block broken paints a sixteenth more of the field; breaking them all wins.
TEST_F(PaintingLevelPlayTest, APaintingLevelIsWonByBreakingItsPaintingBlocks) {
  // Has to be set before the boot: bootToTheEnd reads it to decide whether the powerups' callouts
  // are marked as seen, and stepSeconds reads it to claim the free ones.
  introducePowerups = true;
  ASSERT_TRUE(bootIntoLevel());
  ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 30));
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  BallLauncher* launcher = director->characterBallLauncher();
  director->forceLevelEnd();
  test.step(kFramesPerSecond);
  MapPanel::tryStartLevel(kPaintingLevel, "", "main");
  ASSERT_EQ(director->levelNumber(), kPaintingLevel);
  ASSERT_EQ(director->currentLevel()->objectiveMode, LevelObjectiveMode::painting);
  ASSERT_TRUE(stepSeconds([&] { return director->levelBuilder()->rowsPresented > 0; }, 5));
  PlayfieldPaintingOverlay* painting = findObjectOfType<PlayfieldPaintingOverlay>();
  ASSERT_NE(painting, nullptr);
  EXPECT_FLOAT_EQ(painting->paintBlockCount, 0.0f);

  bool ended = false;
  int paintedBlocks = 0;
  GameObject* watcher = GameObject::create("watcher");
  auto& bus = NotificationServer::instance();
  bus.addObserver(watcher, "LevelDidEnd", NotificationServer::SimpleAction([&ended] { ended = true; }));
  bus.addObserver(watcher, "PaintBlockDestroyed", NotificationServer::SimpleAction([&] {
                    if (++paintedBlocks == 6) {
                      RenderSystem::current()->saveCapture(test.dataFolder() / "painting.png");
                      if (const char* keep = std::getenv("CAROM_SCREENSHOT_DIR"))
                        RenderSystem::current()->saveCapture(std::filesystem::path(keep) / "painting.png");
                    }
                  }));
  // The doc flies across the victory of a main-map level.
  DocBlockEndOfLevel* docAtTheEnd = director->docBlock()->endOfLevelAnimation.get();
  ASSERT_NE(docAtTheEnd, nullptr);
  bool docShowedUp = false;
  for (int turn = 0; turn < kPaintingTurns && !ended; ++turn) {
    ASSERT_TRUE(stepSeconds(
        [&] {
          // Latched while the frames pass, because the doc has left again by the last checks and
          // one look after the loop would miss it.
          docShowedUp = docShowedUp || docAtTheEnd->docParent->activeSelf();
          return ended || DragInput::isActiveAndWaitingForDragInput();
        },
        kMaxTurnSeconds));
    if (ended) break;
    // Even turns aim at the lowest block, odd ones walk the fan: turn 3 throws at 15 + 47 = 62
    // degrees, turn 9 at 15 + 188 % 150 = 53.
    soakShot(*director, *launcher, turn);
    ASSERT_TRUE(stepSeconds([&] { return ended || launcher->waitingForBalls(); }, 2));
  }
  ASSERT_TRUE(ended) << "the painting level never ended";
  EXPECT_TRUE(director->endings().lastLevelWon());
  EXPECT_TRUE(docShowedUp);
  EXPECT_FALSE(docAtTheEnd->docParent->activeSelf()) << "and leaves again";
  EXPECT_EQ(paintedBlocks, director->objectiveTotalCount());
  EXPECT_FLOAT_EQ(painting->paintBlockCount, static_cast<float>(paintedBlocks));
  EXPECT_EQ(director->objectiveCurrentCount(), director->objectiveTotalCount());
}

}  // namespace
}  // namespace carom
