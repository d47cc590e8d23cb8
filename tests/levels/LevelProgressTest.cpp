/*
 * Plays level completions, cloud merges, world completions and chest checks against a booted
 * catalogue, and compares its answers with the text kept in the game-state store. A test first
 * boots the scene, defines three worlds and nine levels through command lines, and then acts on
 * the catalogue. Completions write their lists under a handful of store keys, and a restart or a
 * cloud merge goes through those same keys. Where unlocking or the chest depends on other parts of
 * the game, a test installs its own neighbours and changes their answers as it goes.
 */
#include <gtest/gtest.h>

#include <any>

#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "tests/levels/LevelTestScene.h"

namespace carom {
namespace {

// Stars at 100, 200 and 300 points.
std::string levelLine(const std::string& id) {
  return "_dlv3\t" + id + "\tmain\tclearall\t100\t200\t20\t300\t0\t0\t0\t0\t3\t3\t1\t0\t0\tdefault\tw1_basic\n";
}

// Answers for one chosen level at a time. Any other level gets nullopt, meaning there is no chat
// or chest after it, which differs from false, meaning there is one that was not seen yet.
class ProgressNeighbours : public LevelNeighbours {
 public:
  std::optional<bool> narrativeChatSeenAfterLevel(int level) const override {
    return level == chatAfter ? std::optional<bool>(chatSeen) : std::nullopt;
  }
  std::optional<bool> mapChestSeenAfterLevel(int level) const override {
    return level == chestAfter ? std::optional<bool>(chestSeen) : std::nullopt;
  }
  std::optional<int> directorStarCount() const override { return starCount; }

  int chatAfter = 0;
  bool chatSeen = false;
  int chestAfter = 0;
  bool chestSeen = false;
  std::optional<int> starCount;
};

class LevelProgressTest : public LevelTestScene {
 protected:
  // The worlds cover levels 1 to 5, 6 to 10 and 11 to 20. Levels 4, 8 and 9 are left undefined, so
  // tests can ask about numbers that have no level behind them.
  LevelController* bootWithLevels() {
    LevelController* catalogue = bootCatalogue();
    std::string lines = "_dw\tw1\t1\t5\ta\tb\tc\n_dw\tw2\t6\t10\ta\tb\tc\n_dw\tw3\t11\t20\ta\tb\tc\n";
    for (const char* id : {"1", "2", "3", "5", "6", "7", "7b", "10", "12d"}) lines += levelLine(id);
    run(lines);
    // Told only after the lines have run, so the catalogue finishes its boot with the worlds and
    // levels already defined.
    catalogue->bootstrapDidComplete();
    return catalogue;
  }

  // Records the notifications a test cares about, with their payloads.
  std::vector<std::any>& watch(const char* name) {
    // The observer keeps a reference to this list. That holds because a std::map never moves its
    // values when further names are added.
    auto& list = posts[name];
    NotificationServer::instance().addObserver(watcher, name,
                                               [&list](const std::any& payload) { list.push_back(payload); });
    return list;
  }

  // Created in the member initializer, which works because the base class has already built the
  // game it lives in.
  GameObject* watcher = GameObject::create("Watcher");
  std::map<std::string, std::vector<std::any>> posts;
};

TEST_F(LevelProgressTest, AFreshPlayerHasLevelOneAndTheReleaseCap) {
  LevelController* catalogue = bootWithLevels();
  EXPECT_EQ(catalogue->progress().highestLevel(), 0);
  EXPECT_TRUE(catalogue->levelIsUnlocked(1, "main"));
  EXPECT_FALSE(catalogue->levelIsUnlocked(2, "main"));
  EXPECT_EQ(catalogue->highestLevelUnlocked(), 0);
  // Without this key the answer above is 0, although level 1 can be played. With a cap of 1 a
  // player at level 0 gets 1.
  setKey("max level number in release", "1");
  EXPECT_EQ(catalogue->highestLevelUnlocked(), 1);

  setKey("max level number in release", "3");
  catalogue->levelWasCompleted(catalogue->levelWithName("3"), 50);
  // The cap limits this number but not levelIsUnlocked: after level 3 the next level would be 4,
  // the cap holds the answer at 3, and level 4 still counts as unlocked.
  EXPECT_EQ(catalogue->highestLevelUnlocked(), 3);
  EXPECT_TRUE(catalogue->levelIsUnlocked(4, "main"));
}

TEST_F(LevelProgressTest, CompletingLevelsStoresStarsScoresAndCountsForTheNextRun) {
  LevelController* catalogue = bootWithLevels();
  auto& threeStars = watch("LevelWasThreeStared");
  const auto level3 = catalogue->levelWithName("3");

  // 250 points pass the marks at 100 and 200 but not 300, hence 2 stars. This direct call adds no
  // completion: the count stored for level 3 below is 2, from the two calls that follow.
  EXPECT_EQ(catalogue->progress().levelWasCompletedWithScore(*level3, 250), 2);
  catalogue->levelWasCompleted(level3, 250);
  // A worse replay must not lower anything: 120 points would earn one star, yet the two stars and
  // the score of 250 stay.
  catalogue->levelWasCompleted(level3, 120);
  EXPECT_EQ(catalogue->totalStarsEarnedOnLevel(3, "main"), 2);
  EXPECT_EQ(catalogue->scoreForLevel(*level3), 250);
  EXPECT_TRUE(threeStars.empty());

  catalogue->levelWasCompleted(catalogue->levelWithName("1"), 300);
  ASSERT_EQ(threeStars.size(), 1u);
  EXPECT_EQ(std::any_cast<LevelController::LevelRef>(threeStars[0]), catalogue->levelWithName("1"));

  EXPECT_EQ(stored("lvlctr"), "3,0");
  // The lists are stored as their length followed by the values. A score of -1 marks a level
  // without one, here level 2 and a spare slot after level 3.
  EXPECT_EQ(stored("lvlscr"), "4,300,-1,250,-1");
  // Completing level 3 first filled levels 1 and 2 with a count of 1 each. Level 1 then got its
  // own completion, which makes 2, and level 3 was completed twice.
  EXPECT_EQ(stored("lvlcom"), "3,2,1,2");
  EXPECT_EQ(stored("lvlrcom"), "0");
  // One word, with five bits to a level: level 1 has its three stars in bits 0 to 2, and level 3
  // has two stars from bit (3 - 1) * 5 = 10.
  EXPECT_EQ(stored("lvstz"), "1," + std::to_string(0b111 | (0b11 << 10)));

  LevelController* nextRun = restart();
  EXPECT_EQ(nextRun->progress().highestLevel(), 3);
  EXPECT_EQ(nextRun->progress().levelScores(), (std::vector<int>{300, -1, 250, -1}));
  EXPECT_EQ(nextRun->progress().levelCompleteCounts(), (std::vector<int>{2, 1, 2}));
  EXPECT_TRUE(nextRun->starForLevel(3, "main", 2));
  EXPECT_FALSE(nextRun->starForLevel(3, "main", 3));
  EXPECT_EQ(nextRun->totalStarsEarned(), 5);
  EXPECT_EQ(nextRun->timesLevelHasBeenCompleted(3, std::nullopt, "main"), 2);
  // Level 9 lies past the end of the three stored counts and reads as 0.
  EXPECT_EQ(nextRun->timesLevelHasBeenCompleted(9, std::nullopt, "main"), 0);
}

TEST_F(LevelProgressTest, CompletionCountsPadRevisionsCountApartAndNumberlessLevelsAreSkipped) {
  LevelController* catalogue = bootWithLevels();
  catalogue->levelWasCompleted(catalogue->levelWithName("7"), 10);
  // Levels 1 to 6 were skipped, yet they count as completed once, so the list has seven ones.
  EXPECT_EQ(catalogue->progress().levelCompleteCounts(), std::vector<int>(7, 1));

  catalogue->levelWasCompleted(catalogue->levelWithName("7b"), 10);
  catalogue->levelWasCompleted(catalogue->levelWithName("7b"), 10);
  EXPECT_EQ(catalogue->timesLevelHasBeenCompleted(7, "b", "main"), 2);
  EXPECT_EQ(catalogue->timesLevelHasBeenCompleted(7, std::nullopt, "main"), 1);
  // One entry, then the level with its revision letter, then its count. The plain level 7 keeps
  // its own count of 1.
  EXPECT_EQ(stored("lvlrcom"), "1,7b,2");

  // "12d" reads as level 0: it has no slot in the lists.
  const std::vector<int> scores = catalogue->progress().levelScores();
  catalogue->levelWasCompleted(catalogue->levelWithName("12d"), 999);
  EXPECT_EQ(catalogue->progress().levelScores(), scores);
  EXPECT_EQ(catalogue->progress().levelCompleteCounts(), std::vector<int>(7, 1));
  EXPECT_EQ(catalogue->timesLevelHasBeenCompleted(0, std::nullopt, "main"), 0);

  EXPECT_EQ(restart()->timesLevelHasBeenCompleted(7, "b", "main"), 2);
}

TEST_F(LevelProgressTest, TheNextLevelWaitsForTheNarrativeAndTheMapChest) {
  auto neighbours = std::make_shared<ProgressNeighbours>();
  neighbours->chatAfter = 5;
  neighbours->chestAfter = 5;
  // The catalogue sees later changes to the neighbours, so the object must outlive its use. The
  // handle is declared after it and is therefore destroyed first.
  const SlotHandle neighboursSlot = LevelNeighbours::install(*neighbours);
  LevelController* catalogue = bootWithLevels();
  catalogue->levelWasCompleted(catalogue->levelWithName("5"), 10);

  EXPECT_TRUE(catalogue->levelIsUnlocked(5, "main"));
  EXPECT_FALSE(catalogue->levelIsUnlocked(6, "main"));
  neighbours->chatSeen = true;
  // Seeing the chat is not enough while the chest is still unseen; both answers have to be true.
  EXPECT_FALSE(catalogue->levelIsUnlocked(6, "main"));
  neighbours->chestSeen = true;
  EXPECT_TRUE(catalogue->levelIsUnlocked(6, "main"));
  // Level 7 has no chat or chest before it in this test, but the highest completed level is 5, so
  // only level 6 has come within reach.
  EXPECT_FALSE(catalogue->levelIsUnlocked(7, "main"));
}

TEST_F(LevelProgressTest, ACloudCopyKeepsTheHigherValuesAndAddsItsWorlds) {
  LevelController* catalogue = bootWithLevels();
  catalogue->levelWasCompleted(catalogue->levelWithName("2"), 500);
  catalogue->worldDidComplete("w1");

  // The keys merge in the map's order: counts, then level and worlds, then scores. W1 differs from
  // the local w1 only in case and must not be added a second time.
  mergeCloudCopy({{"lvlctr", "5,2,W1,w2"}, {"lvlscr", "6,90,100,110,120,130,140"}, {"lvlcom", "2,4,0"}});
  EXPECT_EQ(catalogue->progress().highestLevel(), 5);
  EXPECT_EQ(catalogue->progress().completedWorldIDs(), (std::vector<std::string>{"w1", "w2"}));
  // Each slot keeps the larger score: level 2 keeps its local 500 over 100, while level 1 had none
  // and takes 90.
  EXPECT_EQ(catalogue->progress().levelScores(), (std::vector<int>{90, 500, 110, 120, 130, 140}));
  // Level 1 takes 4 over 1 and level 2 keeps 1 over 0. The copy's level 5 needs five counts, so
  // levels 3 to 5 are filled with 1.
  EXPECT_EQ(catalogue->progress().levelCompleteCounts(), (std::vector<int>{4, 1, 1, 1, 1}));
  EXPECT_EQ(stored("lvlctr"), "5,2,w1,w2");
  EXPECT_EQ(stored("lvlscr"), "6,90,500,110,120,130,140");

  // A copy from further behind keeps the local level and still brings its worlds.
  mergeCloudCopy({{"lvlctr", "1,1,w3"}, {"lvlscr", "0"}});
  EXPECT_EQ(catalogue->progress().highestLevel(), 5);
  EXPECT_EQ(catalogue->progress().completedWorldIDs(), (std::vector<std::string>{"w1", "w2", "w3"}));
  EXPECT_EQ(catalogue->progress().levelScores().size(), 6u);

  // Counts bigger than the copy carries read only what is there; an absurd level is ignored.
  mergeCloudCopy({{"lvlscr", "2147483647,7"}, {"lvlctr", "2147483647,2147483647,w9"}});
  // The single score in that copy is 7, which loses to 90.
  EXPECT_EQ(catalogue->progress().levelScores()[0], 90);
  EXPECT_EQ(catalogue->progress().highestLevel(), 5);
  EXPECT_EQ(catalogue->progress().levelScores().size(), 6u);
  EXPECT_EQ(catalogue->progress().completedWorldIDs().back(), "w9");
}

TEST_F(LevelProgressTest, WorldsCompleteOnceAndSaveOnce) {
  LevelController* catalogue = bootWithLevels();
  auto& completed = watch("WorldCompleted");
  // A world completes when its last level is within the number given: w1 ends at 5 and w2 at 10,
  // while w3 runs to 20 and stays open.
  catalogue->completeWorldsUpToLevel(10);
  ASSERT_EQ(completed.size(), 2u);
  EXPECT_EQ(std::any_cast<LevelController::WorldRef>(completed[1])->worldID, "w2");
  // The highest level is still 0, because completing worlds does not complete their levels.
  EXPECT_EQ(stored("lvlctr"), "0,2,w1,w2");
  catalogue->completeWorldsUpToLevel(10);
  catalogue->worldDidComplete("w2");
  EXPECT_EQ(completed.size(), 2u);
  EXPECT_EQ(catalogue->currentWorld()->worldID, "w3");
  EXPECT_TRUE(catalogue->worldIsCompleted("W1"));
  EXPECT_EQ(catalogue->totalSelfiesEarned(), 2);
}

// The wallet holds what is left after the chests already opened spent their stars.
TEST_F(LevelProgressTest, TheStarChestOpensOnAFullRequirementInTheWallet) {
  auto neighbours = std::make_shared<ProgressNeighbours>();
  const SlotHandle neighboursSlot = LevelNeighbours::install(*neighbours);
  LevelController* catalogue = bootWithLevels();
  GameStateController::setPlayerIntForKey("scd_scc", 2);
  // No star count has been given yet, and a missing count is refused like one that is too small.
  EXPECT_FALSE(catalogue->hasEnoughStarsToOpenChest());
  neighbours->starCount = 19;
  EXPECT_FALSE(catalogue->hasEnoughStarsToOpenChest());
  // The 2 stored above does not raise the requirement: exactly 20 stars in the wallet are enough.
  neighbours->starCount = 20;
  EXPECT_TRUE(catalogue->hasEnoughStarsToOpenChest());
  EnvironmentController::instance().addEnvironmentValueForKey("0", "star chest star requirement");
  neighbours->starCount = 19;
  EXPECT_FALSE(catalogue->hasEnoughStarsToOpenChest()) << "a requirement of 0 is the chest's twenty";
  // This key was set without setKey, so TearDown does not know about it and it has to be put back
  // here.
  EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, "star chest star requirement");
}

TEST_F(LevelProgressTest, UndoingTheHighestLevelAndClearingTheProgress) {
  LevelController* catalogue = bootWithLevels();
  catalogue->levelWasCompleted(catalogue->levelWithName("2"), 300);
  catalogue->levelWasCompleted(catalogue->levelWithName("3"), 300);
  // Takes level 3 back together with its stars. Level 2 becomes the highest, and level 1, which
  // was never played, is the first without three stars.
  catalogue->progress().uncompleteHighestLevel();
  EXPECT_EQ(catalogue->progress().highestLevel(), 2);
  EXPECT_EQ(catalogue->totalStarsEarnedOnLevel(3, "main"), 0);
  EXPECT_EQ(catalogue->levelNumberForFirstLevelWithoutThreeStars(), 1);

  catalogue->clearState();
  // Clearing writes the emptied state at once, without a separate save. A lone 0 is a list of
  // length zero.
  EXPECT_EQ(stored("lvlctr"), "0,0");
  EXPECT_EQ(stored("lvstz"), "0");
  EXPECT_EQ(stored("lvlscr"), "0");
  EXPECT_EQ(catalogue->totalStarsEarned(), 0);
}

}  // namespace
}  // namespace carom
