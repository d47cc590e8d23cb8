#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "playfield/balls/BallLauncher.h"
#include "tests/playfield/director/DirectorFixture.h"

namespace carom::testing {
namespace {

TEST_F(DirectorTest, UnknownLevelIsRefusedAndTheRunningLevelStays) {
  EXPECT_FALSE(overseer->gameShouldClear(99, "", "main"));
  EXPECT_TRUE(game.log().contains("[PlaytimeOverseer] No level 99"));
  EXPECT_TRUE(overseer->levelIsComplete);
  EXPECT_EQ(overseer->currentLevel(), nullptr);

  defineLevel(1, 10, 2, 1);
  startLevel(1);
  const int presented = factory->rowsPresented;
  EXPECT_FALSE(overseer->gameShouldClear(98, "", "main"));
  settle();
  ASSERT_NE(overseer->currentLevel(), nullptr);
  EXPECT_EQ(overseer->currentLevel()->levelNumber, 1);
  EXPECT_FALSE(overseer->levelIsComplete);
  EXPECT_EQ(factory->rowsPresented, presented);
}

TEST_F(DirectorTest, LevelStartDeploysTheStartingRowsAndCountsTheObjective) {
  defineLevel(1, 10, 3, 1);
  startLevel(1);
  EXPECT_EQ(factory->rowsPresented, 3);
  EXPECT_EQ(overseer->objectiveTotalCount(), 20);
  EXPECT_FALSE(overseer->levelIsComplete);
  for (const PooledBlock* block : factory->allActiveBlocks()) EXPECT_GE(block->rowInPlayfield, 1);
}

TEST_F(DirectorTest, BrokenBallCratesGiveTheLauncherTheirBalls) {
  auto* launcher = GameObject::create("characterHolder")->addComponent<BallLauncher>();
  bootDirector();
  defineLevel(1, 10, 3, 1);
  startLevel(1);
  const int before = launcher->currentBallCount();
  const std::vector<PooledBlock*> active = factory->allActiveBlocks();
  ASSERT_GE(active.size(), 3u);
  active[0]->setTreasure(BlockTreasureType::ball_standard);
  active[1]->setTreasure(BlockTreasureType::ball_gold);
  for (PooledBlock* block : active) overseer->blockWasDestroyed(*block);
  EXPECT_EQ(launcher->currentBallCount(), before + 2);
}

TEST_F(DirectorTest, EachNormalThrowDeploysTheLevelsRowsPerTurn) {
  for (const int rowAdvance : {1, 2}) {
    SCOPED_TRACE(rowAdvance);
    defineLevel(rowAdvance, 12, 2, rowAdvance);
    startLevel(rowAdvance);
    throwAndReturn();
    EXPECT_EQ(factory->rowsPresented, 2 + rowAdvance);
    throwAndReturn();
    EXPECT_EQ(factory->rowsPresented, 2 + 2 * rowAdvance);
  }
}

TEST_F(DirectorTest, BombThrowBringsRowsOnlyWhenItClearedTheScreen) {
  defineLevel(1, 12, 5, 1);
  startLevel(1);
  throwAndReturn(true);
  EXPECT_EQ(factory->rowsPresented, 5) << "blocks remain: no rows after a bomb throw";

  overseer->turnDidBegin(1);
  destroyAllActiveBlocks();
  overseer->turnDidComplete(0, true);
  settle();
  EXPECT_EQ(factory->rowsPresented, 8) << "a cleared screen brings three rows, not the five of the start";
}

TEST_F(DirectorTest, ScreenClearDeploysAtMostThreeRowsAndPostsItOnce) {
  NotificationCounter counter;
  counter.watch("ScreenCleared");
  defineLevel(1, 12, 5, 1);
  startLevel(1);
  overseer->turnDidBegin(3);
  destroyAllActiveBlocks();
  overseer->turnDidComplete(0, false);
  settle();
  EXPECT_EQ(counter.count("ScreenCleared"), 1);
  EXPECT_EQ(factory->rowsPresented, 8);
  throwAndReturn();
  EXPECT_EQ(factory->rowsPresented, 9) << "the next turn is back to the level's rows per turn";
}

TEST_F(DirectorTest, ActiveProjectileHoldsTheTurnUntilItIsBackInItsPool) {
  defineLevel(1, 12, 2, 1);
  startLevel(1);
  GameObject* bullet = GameObject::create("PolymorphBlockBullet");
  overseer->registerEffectBullet(*bullet->addComponent<Component>());
  overseer->turnDidBegin(3);
  overseer->turnDidComplete(0, false);
  settle(2.0);
  EXPECT_EQ(factory->rowsPresented, 2);
  bullet->setActive(false);
  settle();
  EXPECT_EQ(factory->rowsPresented, 3);
}

TEST_F(DirectorTest, PausedGameplayHoldsTheFallingTreasuresCountdown) {
  NotificationCounter counter;
  counter.watch("GameplayShouldPause");
  GameObject* treasure = GameObject::create("Treasure");
  overseer->registerFallingTreasure(*treasure->addComponent<Component>());
  overseer->pauseGamePlay(true);
  settle(4.0);
  EXPECT_FALSE(overseer->turnCanComplete());
  overseer->pauseGamePlay(false);
  settle(3.0);
  EXPECT_FALSE(overseer->turnCanComplete());
  settle(0.2);
  EXPECT_TRUE(overseer->turnCanComplete()) << "after 3.1 s of play a falling treasure no longer holds the turn";
  EXPECT_EQ(counter.count("GameplayShouldPause"), 2);
}

TEST_F(DirectorTest, StoppedLoiteringCheckEndsAtItsNextTick) {
  NotificationCounter counter;
  counter.watch("BallsShouldIncreaseGravity");
  overseer->startCheckingForLoiteringBalls();
  game.step(15);
  overseer->endCheckForLoiteringBalls();
  overseer->startCheckingForLoiteringBalls();
  settle(7.4);
  EXPECT_EQ(counter.count("BallsShouldIncreaseGravity"), 0) << "one check counts down, not two";
  settle(0.2);
  EXPECT_EQ(counter.count("BallsShouldIncreaseGravity"), 1);
}

// Rows of two squares reach the last row after seven turns' worth of rows; the next advance
// carries them onto the player.
TEST_F(DirectorTest, BlockReachingThePlayerEndsTheLevelOrOffersAContinue) {
  struct Case {
    const char* costs;
    int continueOffers;
  };
  for (const Case& c : {Case{"", 0}, Case{"10", 1}}) {
    SCOPED_TRACE(c.costs);
    setKey("continue costs", c.costs);
    setKey("unlimited continues allowed", "true");
    bootDirector();
    NotificationCounter counter;
    for (const char* name : {"CharacterDidDie", "ContinueWillShow", "LevelDidEnd"}) counter.watch(name);

    defineLevel(1, 12, 7, 1);
    startLevel(1);
    EXPECT_TRUE(overseer->lowBlocks());
    throwAndReturn();
    EXPECT_EQ(counter.count("CharacterDidDie"), 1);
    EXPECT_EQ(counter.count("ContinueWillShow"), c.continueOffers);
    EXPECT_EQ(counter.count("LevelDidEnd"), 1) << "with no continue screen registered the level still ends";
    EXPECT_TRUE(overseer->levelIsComplete);
    EXPECT_FALSE(overseer->lastLevelWon());
    EXPECT_EQ(overseer->loseStreak(), 1);
    EXPECT_EQ(factory->rowsPresented, 8);
  }
}

TEST_F(DirectorTest, ClearingTheLastRowsWinsOnceAndRecordsTheLevel) {
  NotificationCounter counter;
  for (const char* name : {"ProceduralLevelCompleted", "LevelDidEnd"}) counter.watch(name);
  defineLevel(1, 2, 2, 1);
  startLevel(1);
  overseer->turnDidBegin(3);
  destroyAllActiveBlocks();
  overseer->turnDidComplete(0, false);
  settle(8.0);
  overseer->levelSuccess();

  EXPECT_EQ(counter.count("ProceduralLevelCompleted"), 1);
  EXPECT_EQ(counter.count("LevelDidEnd"), 1);
  EXPECT_TRUE(overseer->lastLevelWon());
  EXPECT_EQ(overseer->winStreak(), 1);
  EXPECT_EQ(catalogue->highestLevelCompleted(), 1);
  EXPECT_EQ(overseer->starsEarnedThisLevel(), overseer->starCount());
  EXPECT_GE(overseer->starCount(), 1);
}

TEST_F(DirectorTest, QuitCountsAsALossAndEndsTheLevel) {
  NotificationCounter counter;
  counter.watch("LevelDidEnd");
  defineLevel(1, 10, 2, 1);
  startLevel(1);
  overseer->forceLevelEnd();
  EXPECT_TRUE(overseer->levelIsComplete);
  EXPECT_EQ(overseer->loseStreak(), 1);
  EXPECT_EQ(counter.count("LevelDidEnd"), 1);
  EXPECT_EQ(factory->activeBlockCount(), 0u);
  overseer->turnDidComplete(0, false);
  settle();
  EXPECT_EQ(factory->rowsPresented, 0) << "a throw ending after the quit moves no rows";
}

}  // namespace
}  // namespace carom::testing
