/*
 * Runs the handler kinds against the notifications they observe. Kinds fall into two groups: some
 * add to their own counter for each post, by one or by the amount in the payload, and others ask
 * AchievementCounts for an absolute number. A table drives the first test, with a fresh controller
 * and cleared storage for each entry. The remaining tests cover absolute kinds at their start and
 * a configurable kind without its key.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "economy/achievements/AchievementCounts.h"
#include "economy/achievements/kinds/AchievementHandlerCountBoosts.h"
#include "levels/kinds/BlockType.h"
#include "playfield/powerups/BoostType.h"
#include "tests/economy/achievements/AchievementsFixture.h"
#include "tests/support/board/ModelBlock.h"

namespace carom::testing {
namespace {

// Absolute counts as crafting and the events would answer them.
class FixedCounts : public AchievementCounts {
 public:
  // Constructing the object installs it as the source of absolute counts. Its five answers all
  // differ, so a kind that asked the wrong method would show the wrong number.
  SlotHandle slot{install(*this)};
  int craftedPatternCount() override { return 3; }
  int unlockedPatternCount() override { return 4; }
  int completedThreeStageEventCount() override { return 2; }
  int playedMapEventsCount() override { return 6; }
  int unlockedStickersCount() override { return 7; }
};

// One table entry: a handler kind, one post, and the count that must follow. An empty payload
// stands for a notification posted without data.
struct KindCase {
  const char* behaviourKey;
  const char* notification;
  std::any payload;
  // The count after the post from a fresh start; absolute kinds answer their controller's count.
  int expected;
};

class AchievementHandlerKindsTest : public AchievementsTest {
 protected:
  // Being a fixture member, this is installed before a test body boots a controller, so absolute
  // kinds find their counts when they start.
  FixedCounts counts;
  ModelBlock crate;
};

// Every handler kind of the shipped templates, with the notification it counts and a post it must
// ignore where it filters.
TEST_F(AchievementHandlerKindsTest, EachKindCountsTheNotificationsItObserves) {
  crate.type = BlockType::giftCrate;
  ModelBlock square;
  square.type = BlockType::square;
  // Block payloads are cast to PooledBlock* because std::any gives its value back only as the
  // exact type stored; a ModelBlock* would not be found as its base. Amount payloads show that
  // ClearedSolidRowCountChanged adds 2 for 2 but nothing for 0 or -1, and a crate counter given no
  // block counts nothing.
  const std::vector<KindCase> cases = {
      {"CountBlocks", "BlockWasDestroyed", {}, 1},
      {"CountBombs", "BombDidLaunch", {}, 1},
      {"CountFreezes", "FreezeWasUsed", {}, 1},
      {"CountMallets", "MalletWasUsed", {}, 1},
      {"CountShufflers", "ShufflerWasUsed", {}, 1},
      {"CountDailyRewards", "FreeDailyGiftClaimed", {}, 1},
      {"CountPowerupActivated", "wumbleBallPoweredUp", {}, 1},
      {"CountRandomizerActivated", "randomizerBlockWasHit", {}, 1},
      {"CountIngredients", "IngredientAwarded", std::any(5), 5},
      {"CountRows", "ClearedSolidRowCountChanged", std::any(2), 2},
      {"CountRows", "ClearedSolidRowCountChanged", std::any(0), 0},
      {"CountRows", "ClearedSolidRowCountChanged", std::any(-1), 0},
      // Outside a pineapple level nothing counts.
      {"CountPineapples", "ObjectiveCurrentCountChanged", std::any(3), 0},
      {"BombCrates", "BlockDestroyedByBomb", std::any(BlockType::giftCrate), 1},
      {"BombCrates", "BlockDestroyedByBomb", std::any(BlockType::square), 0},
      {"CountCrates", "BlockWasDestroyed", std::any(static_cast<PooledBlock*>(&crate)), 1},
      {"CountCrates", "BlockWasDestroyed", std::any(static_cast<PooledBlock*>(&square)), 0},
      {"CountCrates", "BlockWasDestroyed", {}, 0},
      {"CountGems", "BlockWasDestroyed", std::any(static_cast<PooledBlock*>(&crate)), 0},
      {"CountBounceVision", "BoostWasActivated", std::any(BoostType::bounceVision), 1},
      {"CountBounceVision", "BoostWasActivated", std::any(BoostType::canOfWumbles), 0},
      {"CountCanOfWumbles", "BoostWasActivated", std::any(BoostType::canOfWumbles), 1},
      {"CountSuperWumbles", "BoostWasActivated", std::any(BoostType::superWumble), 1},
      {"CountStarChests", "RewardChestOpened", std::any(BoxType::star), 1},
      {"CountStarChests", "RewardChestOpened", std::any(BoxType::map), 0},
      {"CountMapChests", "RewardChestOpened", std::any(BoxType::map), 1},
      {"CountCraftedWumbles", "PatternUpdated", {}, 3},
      {"CountPatterns", "PatternUpdated", {}, 4},
      {"CountDanceOffs", "ThreeStageEventComplete", {}, 2},
      {"CountEventsPlayed", "EventLevelCompleted", {}, 6},
      {"CountStickers", "StickerUnlocked", {}, 7},
      {"CountStickers", "BootstrapDidCompleteNotification", {}, 7},
      // Without a level catalogue no world or third star is earned.
      {"CountSelfies", "WorldCompleted", {}, 0},
      {"CountStars", "LevelWasThreeStared", {}, 0},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(std::string(c.behaviourKey) + " / " + c.notification);
    // The goal of 1000 is far above any expected count, so no kind completes here; completing
    // would stop the counting by itself and blur the check of stopCheckingForProgress.
    boot({line("kind", c.behaviourKey, 1000)});
    AchievementHandler* kind = handler("kind");
    ASSERT_NE(kind, nullptr);
    EXPECT_TRUE(kind->isCheckingForProgress);
    post(c.notification, c.payload);
    EXPECT_EQ(kind->count(), c.expected);
    // Stopped, a kind counts nothing more.
    kind->stopCheckingForProgress();
    const int stopped = kind->count();
    // The same post that was counted a moment ago is repeated, so a changed count could only mean
    // that the handler still observes.
    post(c.notification, c.payload);
    EXPECT_EQ(kind->count(), stopped);
    dropController();
    // Every entry uses the id "kind", so a stored count left behind would be loaded by the next
    // entry and added to its result.
    GameStateController::removePlayerKey("kind");
  }
}

// The absolute kinds show their count at their start, for what happened while they did not observe.
TEST_F(AchievementHandlerKindsTest, AnAbsoluteKindShowsItsCountAtOnceWhenItStarts) {
  // No notification is posted in this test. The count of 3 meets the first goal during boot and
  // completes it, while 7 of 10 stickers gives 70 percent and stays open.
  boot({line("crafted", "CountCraftedWumbles", 3, "coins:1"), line("stickers", "CountStickers", 10, "coins:1")});
  EXPECT_EQ(handler("crafted")->count(), 3);
  EXPECT_TRUE(handler("crafted")->needsToBeCollected());
  EXPECT_FALSE(handler("crafted")->isCheckingForProgress) << "completing stops the counting";
  EXPECT_EQ(handler("stickers")->count(), 7);
  EXPECT_FLOAT_EQ(handler("stickers")->progress(), 70.0f);
}

TEST_F(AchievementHandlerKindsTest, AConfigurableKindWithoutItsKeyLogsEachTimeItIsAsked) {
  GameObject* object = GameObject::create("Unkeyed");
  // The component is added bare, without a definition or template to set its key. Both calls
  // return an empty key and each writes the message, so the log holds it twice.
  auto* unkeyed = object->addComponent<AchievementHandlerCountBoosts>();
  EXPECT_EQ(unkeyed->behaviourKey(), "");
  EXPECT_EQ(unkeyed->behaviourKey(), "");
  EXPECT_EQ(test.log().count("undefined behaviour key on boost counter achievement!"), 2u);
}

}  // namespace
}  // namespace carom::testing
