/*
 * Plays level 1 from the boot to its end with simulated drags, then checks the result. Each turn
 * waits for the aim input, throws, waits until the balls are launched and then until the input
 * returns or the level ends. Two observers feed the loop: one sets the flag that stops it, the
 * other counts block hits. The level may be won or lost, and the checks on stars, catalogue and
 * result screen follow whichever happened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/notifications/NotificationServer.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "screens/failure/GameOverPanel.h"
#include "screens/levelsuccess/GameSuccessPanel.h"
#include "tests/app/PlayableGame.h"
#include "ui/localization/LocalizationController.h"

namespace carom {
namespace {


using LevelPlayTest = PlayableGame;

TEST_F(LevelPlayTest, LevelOneIsPlayedByDragsToItsEndAndItsResultScreenShows) {
  ASSERT_TRUE(bootIntoLevel()) << "the boot never ended";

  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  ASSERT_NE(director, nullptr);
  ProceduralLevelFactory* board = director->levelBuilder();
  BallLauncher* launcher = director->characterBallLauncher();
  ASSERT_NE(board, nullptr);
  ASSERT_NE(launcher, nullptr);
  bool ended = false;
  int hits = 0;
  auto& bus = NotificationServer::instance();
  GameObject* watcher = GameObject::create("watcher");
  bus.addObserver(watcher, "LevelDidEnd", NotificationServer::SimpleAction([&ended] { ended = true; }));
  bus.addObserver(watcher, "BlockWasHit", NotificationServer::SimpleAction([&hits] { ++hits; }));
  // Adds the points still held by the turn to those of the level, so points moving from one to the
  // other do not look like a loss.
  const auto score = [director] { return director->scoreThisLevel() + director->scoring().scoreThisTurn(); };
  // Both counts are taken before the first throw, because the checks at the end compare against
  // them.
  const int starsBefore = director->starCount();
  const int coinsBefore = director->coinCount();

  int turns = 0;
  for (; turns < kMaxTurns && !ended; ++turns) {
    // An ended level may never offer the aim input again, so `ended` also finishes the wait, and
    // the loop is left before the turn's checks.
    ASSERT_TRUE(stepSeconds([&] { return ended || DragInput::isActiveAndWaitingForDragInput(); }, kMaxTurnSeconds))
        << "turn " << turns << ": the aim input was never offered";
    if (ended) break;
    ASSERT_EQ(director->levelNumber(), 1);
    const int rowsBefore = board->rowsPresented;
    const int scoreBefore = score();
    const int hitsBefore = hits;
    bankShot(launcher->transform()->position(), turns);
    // The throw has to be seen first. The aim input was active just before the drag, so the next
    // wait could otherwise succeed at once and measure a turn that had not begun.
    ASSERT_TRUE(stepSeconds([&] { return launcher->waitingForBalls(); }, 2)) << "turn " << turns << ": no throw";
    ASSERT_TRUE(stepSeconds([&] { return ended || DragInput::isActiveAndWaitingForDragInput(); }, kMaxTurnSeconds))
        << "turn " << turns << ": the throw never ended";
    // The checks below assume that another turn follows; a level that ended need not have
    // presented further rows.
    if (ended) break;
    EXPECT_GE(board->rowsPresented, rowsBefore + director->rowAdvance()) << "turn " << turns;
    // Hits score at once; the multiplied transfer of the turn score may land during the next turn.
    if (hits > hitsBefore) {
      EXPECT_GT(score(), scoreBefore) << "turn " << turns << ": every hit scores";
    }
    EXPECT_GE(score(), scoreBefore) << "turn " << turns;
  }
  // Also fails when the loop used up kMaxTurns without the level ending.
  ASSERT_TRUE(ended) << "level 1 still running after " << turns << " turns";
  // Every text the level showed has its words in the player's language.
  EXPECT_TRUE(LocalizationController::instance()->languageHasBeenSet());
  // Comparing with an empty list makes a failure print the missing keys.
  EXPECT_EQ(LocalizationController::unfoundKeys(), std::vector<std::string>{});

  LevelController* catalogue = LevelController::instance();
  const LevelMeta* level = director->currentLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(director->coinCount(), coinsBefore) << "no coins change hands without treasures or continues";
  const bool won = director->endings().lastLevelWon();
  if (won) {
    EXPECT_GT(director->scoreThisLevel(), 0);
    EXPECT_GE(director->starsEarnedThisLevel(), 1);
    EXPECT_EQ(director->starCount(), starsBefore + director->starsEarnedThisLevel()) << "new stars go to the wallet";
    EXPECT_EQ(catalogue->highestLevelCompleted(), 1);
    // This is the first play of the level, so the catalogue's total for it equals what was just
    // earned.
    EXPECT_EQ(catalogue->totalStarsEarnedOnLevel(1, "main"), director->starsEarnedThisLevel());
    EXPECT_EQ(catalogue->scoreForLevel(*level), director->scoreThisLevel());
  } else {
    EXPECT_EQ(director->starCount(), starsBefore);
    // A lost level must not count as completed, so the highest one stays at 0.
    EXPECT_EQ(catalogue->highestLevelCompleted(), 0);
  }
  const char* screen = won ? GameSuccessPanel::kPanelName : GameOverPanel::kPanelName;
  EXPECT_TRUE(stepSeconds([screen] { return MenuController::panelIsShowing(screen); }, 10)) << screen;
}

}  // namespace
}  // namespace carom
