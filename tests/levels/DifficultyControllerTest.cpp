/*
 * Drives DifficultyController with runs of wins and losses and checks the level it settles on, the
 * history it keeps and what survives a restart. Each test boots through the fixture, feeds results
 * in and then asks for a check, because recording a result only adds to the history while the
 * check moves the level. Both streak thresholds are fixed at 3 and the feature is unlocked
 * beforehand, so the counts in the tests do not depend on the game's own settings.
 */
#include "levels/difficulty/DifficultyController.h"

#include <gtest/gtest.h>

#include "tests/levels/LevelTestScene.h"

namespace carom {
namespace {

class DifficultyControllerTest : public LevelTestScene {
 protected:
  void SetUp() override {
    LevelTestScene::SetUp();
    // Without this unlock no result is recorded, as the locked test below shows.
    GameStateController::unlockItem(GameStateLocks::dynamicDifficulty);
    setKey("difficulty fail threshold", "3");
    setKey("difficulty success threshold", "3");
  }

  DifficultyController* boot() {
    bootCatalogue();
    return DifficultyController::instance();
  }

  // Feeds the results oldest first, so the last value in the list is the newest and decides which
  // streak is running.
  static void results(std::initializer_list<bool> wins) {
    for (bool won : wins) won ? DifficultyController::levelWasCompleted() : DifficultyController::levelWasFailed();
  }
};

TEST_F(DifficultyControllerTest, AWinStreakRaisesTheLevelAndTheNextBuildIsNormal) {
  DifficultyController* difficulty = boot();
  results({true, true});
  EXPECT_EQ(difficulty->checkDifficulty(), PlayerDifficulty::normal);
  results({true});
  EXPECT_EQ(difficulty->checkDifficulty(), PlayerDifficulty::hard);
  // Reaching the threshold spends the streak: the third win moved the level and emptied the
  // history.
  EXPECT_EQ(difficulty->levelCount(), 0);
  // The history starts afresh: the check before the next result answers normal, the level stays.
  EXPECT_EQ(difficulty->checkDifficulty(), PlayerDifficulty::normal);
  EXPECT_EQ(difficulty->currentDifficulty(), PlayerDifficulty::hard);
  EXPECT_EQ(stored("plydff"), "3,0,7");

  // An empty history would answer normal, so one win is added first. The hard answer after the
  // restart then shows that both the level and that win were kept.
  results({true});
  restart();
  EXPECT_EQ(DifficultyController::instance()->checkDifficulty(), PlayerDifficulty::hard);
}

TEST_F(DifficultyControllerTest, StreaksAreCountedFromTheLatestResultAndStopAtTheEnds) {
  DifficultyController* difficulty = boot();
  // The newest result is a win, so the streak is 1 and the two losses behind it do not count. The
  // level stays and all three results remain.
  results({false, false, true});
  EXPECT_EQ(difficulty->checkDifficulty(), PlayerDifficulty::normal);
  EXPECT_EQ(difficulty->levelCount(), 3);

  for (int i = 0; i < 3; ++i) {
    results({false, false, false});
    difficulty->checkDifficulty();
  }
  EXPECT_EQ(difficulty->currentDifficulty(), PlayerDifficulty::veryEasy);
  // A full streak empties the history even when the level is already at its end and cannot move
  // further.
  EXPECT_EQ(difficulty->levelCount(), 0);

  for (int i = 0; i < 5; ++i) {
    results({true, true, true});
    difficulty->checkDifficulty();
  }
  EXPECT_EQ(difficulty->currentDifficulty(), PlayerDifficulty::veryHard);
  EXPECT_EQ(difficulty->levelCount(), 0);
}

TEST_F(DifficultyControllerTest, ALongHistoryIsPrunedByACheckThatChangesNothing) {
  DifficultyController* difficulty = boot();
  // Alternating results never make a streak longer than 1, so the check has no level to change and
  // only trims the history from 20 to 16.
  for (int i = 0; i < 10; ++i) results({true, false});
  EXPECT_EQ(difficulty->levelCount(), 20);
  EXPECT_EQ(difficulty->checkDifficulty(), PlayerDifficulty::normal);
  EXPECT_EQ(difficulty->levelCount(), 16);
  // Each pair ends with a loss, so a loss at the front shows that the newest result comes first.
  EXPECT_FALSE(difficulty->levelHistoryList().front());
}

TEST_F(DifficultyControllerTest, NothingIsRecordedWhileLocked) {
  GameStateController::lockItem(GameStateLocks::dynamicDifficulty);
  DifficultyController* difficulty = boot();
  results({true, true, true});
  EXPECT_EQ(difficulty->levelCount(), 0);
  EXPECT_EQ(difficulty->checkDifficulty(), PlayerDifficulty::normal);
  EXPECT_EQ(stored("plydff"), "<none>");
}

TEST_F(DifficultyControllerTest, ParametersComeFromTheDifficultyLines) {
  DifficultyController* difficulty = boot();
  run("definePlayerDifficulty\thard\t0.5\t1.25\t0.3\ndefinePlayerDifficulty\tbrutal\t2\t2\t2\n");
  const PlayerDifficultyMeta* hard = difficulty->metaForDifficulty(PlayerDifficulty::hard);
  ASSERT_NE(hard, nullptr);
  EXPECT_FLOAT_EQ(hard->ballDropAdjust, 0.5f);
  EXPECT_FLOAT_EQ(hard->normalHPAdjust, 1.25f);
  EXPECT_FLOAT_EQ(hard->extraBlocks, 0.3f);
  ASSERT_NE(difficulty->metaForDifficulty(PlayerDifficulty::normal), nullptr);
  // The unknown word "brutal" is stored as normal, which is why normal has values here and easy
  // has none.
  EXPECT_FLOAT_EQ(difficulty->metaForDifficulty(PlayerDifficulty::normal)->ballDropAdjust, 2.0f);
  EXPECT_EQ(difficulty->metaForDifficulty(PlayerDifficulty::easy), nullptr);

  EXPECT_FLOAT_EQ(DifficultyController::currentDifficultyInformation()->ballDropAdjust, 2.0f);
  // No check is called here: asking for the information runs it, and the three wins move the level
  // to hard.
  results({true, true, true});
  EXPECT_FLOAT_EQ(DifficultyController::currentDifficultyInformation()->extraBlocks, 0.3f);
  setKey("difficulty fail threshold", "1");
  results({false});
  EXPECT_FLOAT_EQ(DifficultyController::currentDifficultyInformation()->ballDropAdjust, 2.0f);
  // With the fail threshold at 1 each loss drops a level, hard to normal and then to easy. No line
  // defined easy, so there is no information although the level did move.
  results({false});
  EXPECT_EQ(DifficultyController::currentDifficultyInformation(), std::nullopt);
  EXPECT_EQ(difficulty->currentDifficulty(), PlayerDifficulty::easy);
}

}  // namespace
}  // namespace carom
