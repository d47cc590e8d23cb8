/*
 * Checks how stars are packed into integer words and stored as text under a key. A star's index is
 * (level - 1) * 5 + star - 1, and a word takes 31 indexes, leaving its top bit unused. The tests
 * write stars or raw text, then compare counts, reads and the stored string.
 */
#include "levels/progress/StarsCompletedState.h"

#include <gtest/gtest.h>

#include "tests/levels/LevelTestScene.h"

namespace carom {
namespace {

// Adds nothing of its own; the inherited SetUp boots the store that the star state reads and
// writes.
class StarsCompletedStateTest : public LevelTestScene {};

TEST_F(StarsCompletedStateTest, StarBitsSitAtTheirWordAndBit) {
  StarsCompletedState stars("lvstz");
  stars.setStarForLevel(7, 3, true);  // index 32: word 1, bit 1
  stars.setStarForLevel(1, 1, true);
  stars.setStarForLevel(7, 1, true);  // index 30: word 0, bit 30
  stars.saveState();
  // The number of words comes first, then the words: bits 30 and 0 in the first, bit 1 in the
  // second.
  EXPECT_EQ(stored("lvstz"), "2," + std::to_string((1 << 30) | 1) + ",2");
  EXPECT_EQ(stars.totalStarsEarnedOnLevel(7), 2);

  StarsCompletedState reread("lvstz");
  EXPECT_TRUE(reread.starIsAchievedForLevel(7, 3));
  EXPECT_FALSE(reread.starIsAchievedForLevel(7, 2));
  EXPECT_EQ(reread.totalStars(), 3);
  const auto stats = reread.calculateAllLevelStats();
  EXPECT_EQ(stats.allStars, 3);
  EXPECT_EQ(stats.thirdStars, 1);
  EXPECT_EQ(stats.fifthStars, 0);
}

TEST_F(StarsCompletedStateTest, ReadsClampAndGrowWritesOutsideTheSlotsAreIgnored) {
  StarsCompletedState stars("lvstz");
  EXPECT_FALSE(stars.starIsAchievedForLevel(100, 1));
  // A read grows the list too: level 100, star 1 is index 495, which falls in word 15, so 16 words
  // are needed.
  EXPECT_EQ(stars.words().size(), 16u);

  stars.setStarForLevel(1, 1, true);
  stars.setStarForLevel(1, 2, true);
  // Reads below the range move up to it: star 0 reads star 1, and level 0 reads level 1.
  EXPECT_TRUE(stars.starIsAchievedForLevel(1, 0));
  EXPECT_TRUE(stars.starIsAchievedForLevel(0, 2));
  // Writes are dropped instead of clamped. Unchecked, star 6 of level 1 would be index 5, the
  // first star of level 2.
  for (const auto& [level, star] : {std::pair{0, 1}, {1, 0}, {1, 6}, {-4, 3}}) {
    stars.setStarForLevel(level, star, true);
  }
  EXPECT_EQ(stars.totalStars(), 2);
  stars.setStarForLevel(1, 2, false);
  EXPECT_EQ(stars.totalStarsEarnedOnLevel(1), 1);
}

TEST_F(StarsCompletedStateTest, TheUnusedTopBitNeverCounts) {
  GameStateController::setPlayerStringForKey("lvstz", "1,-2147483647");  // bits 31 and 0
  StarsCompletedState stars("lvstz");
  EXPECT_EQ(stars.totalStars(), 1);
  // One word holds six whole levels, since 31 / 5 is 6, and the dump shows the first three stars
  // of each.
  EXPECT_EQ(stars.dumpAllLevels(), "\nL:1 True False False\nL:2 False False False\nL:3 False False False"
                                   "\nL:4 False False False\nL:5 False False False\nL:6 False False False");
  stars.clearState();
  EXPECT_EQ(stored("lvstz"), "0");
  EXPECT_EQ(stars.dumpAllLevels(), "");
}

TEST_F(StarsCompletedStateTest, AStoredCountBeyondItsWordsReadsOnlyTheWords) {
  GameStateController::setPlayerStringForKey("lvstz", "2000000000,5");
  StarsCompletedState stars("lvstz");
  EXPECT_EQ(stars.words().size(), 1u);
  // The 5 is binary 101, so stars 1 and 3 of level 1 are set.
  EXPECT_EQ(stars.totalStars(), 2);
}

}  // namespace
}  // namespace carom
