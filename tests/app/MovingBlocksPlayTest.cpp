/*
 * Plays level 45 for up to sixteen turns in a booted game and watches whether its moving parts
 * really move. The test ends the level the boot led to, starts the wanted one, then repeats a
 * cycle: wait for aiming, shoot, wait for the launcher. While it waits for aiming, a sampling
 * lambda inspects sliders and blades, and two notification observers note the end of the level and
 * the doc's visits. These findings gather in local flags and a counter that are checked after the
 * loop, so a movement seen in one sample is enough.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/BlockSlider.h"
#include "playfield/blocks/BlockSpinner.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/docblock/DocBlockController.h"
#include "tests/app/PlayableGame.h"

namespace carom {
namespace {

// World 3's level of rolling boulders, hermits, spinning blades and ooze, which the doc visits.
constexpr int kMoversLevel = 45;
constexpr int kTurns = 16;

using MovingBlocksPlayTest = PlayableGame;

// Saves into the test's own data folder, and a second time under CAROM_SCREENSHOT_DIR when that
// variable is set.
void keepCapture(const TestGame& test, const char* name) {
  RenderSystem::current()->saveCapture(test.dataFolder() / name);
  if (const char* keep = std::getenv("CAROM_SCREENSHOT_DIR"))
    RenderSystem::current()->saveCapture(std::filesystem::path(keep) / name);
}

TEST_F(MovingBlocksPlayTest, SlidersLeaveTheirColumnsBladesTurnAndTheDocVisits) {
  introducePowerups = true;
  ASSERT_TRUE(bootIntoLevel());
  // An escaping slider logs an error; the test must see it.
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 30));
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  BallLauncher* launcher = director->characterBallLauncher();
  // The running level is ended and given a second of frames before the next start; the level
  // number is then checked, so the turns below cannot run on the wrong board.
  director->forceLevelEnd();
  test.step(kFramesPerSecond);
  MapPanel::tryStartLevel(kMoversLevel, "", "main");
  ASSERT_EQ(director->levelNumber(), kMoversLevel);
  ASSERT_TRUE(stepSeconds([&] { return director->levelBuilder()->rowsPresented > 0; }, 5));
  DocBlockController* doc = director->docBlock();
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(doc->docBlockMeta.has_value()) << "the level's doc settings were not read";

  bool ended = false;
  int visits = 0;
  bool sliderLeftItsColumn = false;
  bool bladeTurned = false;
  GameObject* watcher = GameObject::create("watcher");
  auto& bus = NotificationServer::instance();
  bus.addObserver(watcher, "LevelDidEnd", NotificationServer::SimpleAction([&ended] { ended = true; }));
  bus.addObserver(watcher, "DocBlockDarkenTheme", NotificationServer::Action([&](const std::any& payload) {
                    const bool* dark = NotificationServer::payloadAs<bool>(payload, "[test]");
                    // A false payload, or one that is not a bool, does not count as a visit.
                    if (dark != nullptr && *dark) ++visits;
                  }));
  // Both flags only go from false to true, so a slider that returns to its column still counts.
  const auto look = [&] {
    for (const BlockSlider* slider : findObjectsOfType<BlockSlider>()) {
      const float x = slider->transform()->position().x;
      // The nearest multiple of 2.55 is taken as the column. A slider at 2.9 rounds to 2.55 and is
      // 0.35 off, which counts; one at 2.8 is 0.25 off and does not.
      const float column = std::round(x / 2.55f) * 2.55f;
      if (slider->gameObject()->activeInHierarchy() && std::abs(x - column) > 0.3f) sliderLeftItsColumn = true;
    }
    for (const BlockSpinner* spinner : findObjectsOfType<BlockSpinner>()) {
      if (spinner->gameObject()->activeInHierarchy() && std::abs(spinner->transform()->rotation()) > 1.0f)
        bladeTurned = true;
    }
  };
  bool capturedVisit = false;
  for (int turn = 0; turn < kTurns && !ended; ++turn) {
    ASSERT_TRUE(stepSeconds(
        [&] {
          look();
          // The picture waits until the doc has moved right of -4, and is taken once.
          if (!capturedVisit && doc->IsVisitingLevel && doc->movementParent->position().x > -4.0f) {
            keepCapture(test, "doc-visit.png");
            capturedVisit = true;
          }
          return ended || DragInput::isActiveAndWaitingForDragInput();
        },
        kMaxTurnSeconds));
    if (ended) break;
    // Turn index 13, the fourteenth turn; a level that ends sooner leaves this picture out.
    if (turn == kTurns - 3) keepCapture(test, "moving-blocks.png");
    soakShot(*director, *launcher, turn);
    // Without this wait the next turn could take the aiming state from before the shot for a new
    // turn.
    ASSERT_TRUE(stepSeconds([&] { return ended || launcher->waitingForBalls(); }, 2));
  }
  EXPECT_TRUE(sliderLeftItsColumn);
  EXPECT_TRUE(bladeTurned);
  EXPECT_GE(visits, 1) << "the doc never came";
  EXPECT_FALSE(test.log().contains("somehow escaped the playfield"));
  KDebug::SetLogLevel(KDebug::LogLevel::None);
}

}  // namespace
}  // namespace carom
