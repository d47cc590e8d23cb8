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
#include "tests/app/PlayableGame.h"
#include "ui/localization/LocalizationController.h"

namespace carom {
namespace {

constexpr int kMaxTurns = 40;
constexpr int kMaxTurnSeconds = 120;

std::string runCarom(const std::string& arguments) {
  const std::string command = std::string(CAROM_BINARY) + " " + arguments + " 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  pclose(pipe);
  return output;
}

using LevelPlayTest = PlayableGame;

TEST_F(LevelPlayTest, LevelOneIsPlayedByDragsToItsEndAndTheNextRunOffersWhatFollows) {
  ASSERT_TRUE(bootToTheEnd()) << "the boot never ended";
  const long bootFrames = Time::frameCount();
  EXPECT_TRUE(test.log().contains("[LevelFlow] Next level 1"));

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
  const auto score = [director] { return director->scoreThisLevel() + director->scoring().scoreThisTurn(); };
  const int starsBefore = director->starCount();
  const int coinsBefore = director->coinCount();

  int turns = 0;
  for (; turns < kMaxTurns && !ended; ++turns) {
    ASSERT_TRUE(stepSeconds([&] { return ended || DragInput::isActiveAndWaitingForDragInput(); }, kMaxTurnSeconds))
        << "turn " << turns << ": the aim input was never offered";
    if (ended) break;
    ASSERT_EQ(director->levelNumber(), 1);
    const int rowsBefore = board->rowsPresented;
    const int scoreBefore = score();
    const int hitsBefore = hits;
    bankShot(launcher->transform()->position(), turns);
    ASSERT_TRUE(stepSeconds([&] { return launcher->waitingForBalls(); }, 2)) << "turn " << turns << ": no throw";
    ASSERT_TRUE(stepSeconds([&] { return ended || DragInput::isActiveAndWaitingForDragInput(); }, kMaxTurnSeconds))
        << "turn " << turns << ": the throw never ended";
    if (ended) break;
    EXPECT_GE(board->rowsPresented, rowsBefore + director->rowAdvance()) << "turn " << turns;
    // Hits score at once; the multiplied transfer of the turn score may land during the next turn.
    if (hits > hitsBefore) {
      EXPECT_GT(score(), scoreBefore) << "turn " << turns << ": every hit scores";
    }
    EXPECT_GE(score(), scoreBefore) << "turn " << turns;
  }
  ASSERT_TRUE(ended) << "level 1 still running after " << turns << " turns";
  // Every text the level showed has its words in the player's language.
  EXPECT_TRUE(LocalizationController::instance()->languageHasBeenSet());
  EXPECT_EQ(LocalizationController::unfoundKeys(), std::vector<std::string>{});

  LevelController* catalogue = LevelController::instance();
  const LevelMeta* level = director->currentLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(director->coinCount(), coinsBefore) << "no coins change hands without treasures or continues";
  const bool won = director->lastLevelWon();
  if (won) {
    EXPECT_GT(director->scoreThisLevel(), 0);
    EXPECT_GE(director->starsEarnedThisLevel(), 1);
    EXPECT_EQ(director->starCount(), starsBefore + director->starsEarnedThisLevel()) << "new stars go to the wallet";
    EXPECT_EQ(catalogue->highestLevelCompleted(), 1);
    EXPECT_EQ(catalogue->totalStarsEarnedOnLevel(1, "main"), director->starsEarnedThisLevel());
    EXPECT_EQ(catalogue->scoreForLevel(*level), director->scoreThisLevel());
  } else {
    EXPECT_EQ(director->starCount(), starsBefore);
    EXPECT_EQ(catalogue->highestLevelCompleted(), 0);
  }
  const std::string next = won ? "2" : "1";
  ASSERT_TRUE(stepSeconds([&] { return test.log().count("[LevelFlow] Next level") == 2; }, 10)) << "no level followed";
  EXPECT_TRUE(test.log().contains("[LevelFlow] Next level " + next));
  // The state store writes its changes within half a second.
  test.step(kFramesPerSecond);

  const std::string second = runCarom("--headless --fixed-step 0.05 --frames " + std::to_string(bootFrames * 2 + 40) +
                                      " --data-dir " + test.dataFolder().string());
  EXPECT_NE(second.find("[LevelFlow] Next level " + next), std::string::npos) << second;
}

}  // namespace
}  // namespace carom
