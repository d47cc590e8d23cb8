/*
 * Drives the chest reveal from the showChestOpen call to the claim and checks what the player sees
 * against what the recording owners received. The usual path is to ask for a reveal, step two
 * frames, read the filled slots and the grants, open the chest, then claim. Granting happens as
 * the panel comes up, so grants are read while the chest is still closed, whereas the giver's
 * completion waits for the claim. Reveals inside one test share the panel and the owners, so the
 * list of grants keeps growing from one reveal to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/Text.h"
#include "tests/economy/chestreveal/RevealFixture.h"

namespace carom::testing {
namespace {

using ChestOpenPanelTest = RevealFixture;

// The amount differs per entry, so a grant tells which reward it came from: powerups(20) ends with
// "bomb:20", which the paging test looks for.
std::vector<std::string> powerups(int count) {
  std::vector<std::string> list;
  for (int i = 0; i < count; ++i) list.push_back("bomb:" + std::to_string(i + 1));
  return list;
}

TEST_F(ChestOpenPanelTest, EveryShownRewardIsGrantedAsThePanelMovesInAndTheClaimRunsTheCompletion) {
  int done = 0;
  ChestOpenPanel::showChestOpen({"coins:120", "mallet:2", "bouncevision:3"}, "test", BoxType::star, [&] { ++done; });
  // Two frames are enough for the grants although nobody has opened the chest. Coins go to the
  // wallet and are therefore absent from owners.grants.
  game.step(2);
  EXPECT_EQ(director->coinCount(), 120);
  EXPECT_EQ(owners.grants, (std::vector<std::string>{"mallet:2", "bouncevision:3"}));
  ASSERT_TRUE(openToClaim());
  for (ChestOpenItem* slot : panel->slots()) {
    if (!slot->hasItem()) continue;
    EXPECT_NEAR(slot->displayHolder->transform()->localScale().x, 1.0f, 1e-3) << "every reward popped in";
  }
  ChestOpenItem* coins = panel->slots()[0];
  EXPECT_EQ(coins->countLabel->text, "x120");
  EXPECT_TRUE(coins->coinIcon->gameObject()->activeSelf());
  EXPECT_FALSE(coins->itemIcon->gameObject()->activeSelf());
  render.saveCapture(game.dataFolder() / "chest_reveal_3.png");
  EXPECT_EQ(done, 0);
  claim();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(director->coinCount(), 120) << "nothing is granted twice";
}

TEST_F(ChestOpenPanelTest, EachPowerupShowsItsOwnPicture) {
  ChestOpenPanel::showChestOpen({"bomb:1", "mallet:1"}, "test", BoxType::star, nullptr);
  ASSERT_TRUE(openToClaim());
  // Pointers are compared, not drawings: the icons must refer to two different documents, and the
  // bomb's must be the very one the renderer finds as powerup_bomb.
  const SvgDocument* bomb = panel->slots()[0]->itemIcon->sprite.vector;
  const SvgDocument* mallet = panel->slots()[1]->itemIcon->sprite.vector;
  ASSERT_NE(bomb, nullptr);
  ASSERT_NE(mallet, nullptr);
  EXPECT_NE(bomb, mallet);
  EXPECT_EQ(bomb, render.vectorImages().find("powerup_bomb"));
  claim();
}

// More rewards than one chest holds go on a second page; nothing is dropped and the giver hears
// back after the last page.
TEST_F(ChestOpenPanelTest, TwentyRewardsAreAllShownAndGrantedOverTwoPages) {
  int done = 0;
  // Fifteen of the twenty fill the first page and are granted with it, which leaves 20 - 15 = 5
  // for the second.
  ChestOpenPanel::showChestOpen(powerups(20), "test", BoxType::standard, [&] { ++done; });
  game.step(2);
  EXPECT_EQ(shownIds().size(), 15u);
  EXPECT_EQ(owners.grants.size(), 15u);
  ASSERT_TRUE(openToClaim());
  claim();
  // The first claim ends a page, not the reveal, so the completion must still be waiting. The next
  // page then comes up without another call.
  EXPECT_EQ(done, 0);
  ASSERT_TRUE(game.stepUntil([&] { return showing(); }, 30));
  game.step(2);
  EXPECT_EQ(shownIds().size(), 5u);
  EXPECT_EQ(owners.grants.size(), 20u);
  EXPECT_EQ(owners.grants.back(), "bomb:20");
  ASSERT_TRUE(openToClaim());
  claim();
  EXPECT_EQ(done, 1);
}

TEST_F(ChestOpenPanelTest, ARevealAskedForWhileOneShowsOpensAfterIt) {
  std::vector<std::string> order;
  ChestOpenPanel::showChestOpen({"mallet:1"}, "first", BoxType::standard, [&] { order.push_back("first"); });
  ChestOpenPanel::showChestOpen({"bomb:4"}, "second", BoxType::map, [&] { order.push_back("second"); });
  game.step(2);
  // The second reveal grants nothing while it waits: bomb:4 enters the list only once its own
  // panel is up.
  EXPECT_EQ(owners.grants, std::vector<std::string>{"mallet:1"});
  ASSERT_TRUE(openToClaim());
  claim();
  ASSERT_TRUE(game.stepUntil([&] { return showing(); }, 30));
  game.step(2);
  EXPECT_EQ(owners.grants, (std::vector<std::string>{"mallet:1", "bomb:4"}));
  ASSERT_TRUE(openToClaim());
  claim();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ChestOpenPanelTest, ShortEntriesAreDroppedAndUnavailableRewardsBecomeADraw) {
  // Five entries go in and four come out. "x" is logged and dropped, the owned sticker star and
  // pattern_unlock each end as bouncevision:1, and the missing sticker moon is granted as itself.
  // The recording owner answers chestLootDrop with the fallback it is handed, so no chance enters
  // the result.
  ChestOpenPanel::showChestOpen({"x", "coins:50", "sticker:star", "sticker:moon", "pattern_unlock"}, "test",
                                BoxType::standard, nullptr);
  game.step(2);
  EXPECT_EQ(game.log().count("INVALID REWARD FOUND: >x<, this has been ignored but someone should check why it is here"),
            1);
  EXPECT_EQ(shownIds(), (std::vector<std::string>{"coins", "bouncevision", "moon", "bouncevision"}));
  EXPECT_EQ(owners.grants, (std::vector<std::string>{"bouncevision:1", "sticker moon", "bouncevision:1"}));
}

TEST_F(ChestOpenPanelTest, TheGridAndCountsShrinkFromTenRewards) {
  struct Case {
    int rewards;
    float cellWidth;
    int fontSize;
  };
  // Nine and ten sit on the two sides of the limit: nine rewards keep cells 325 wide and a count
  // size of 50, ten get 260 and 40. The claim at the end of a round frees the panel; without it
  // the next reveal would queue behind this one.
  for (const Case& c : {Case{9, 325.0f, 50}, Case{10, 260.0f, 40}}) {
    ChestOpenPanel::showChestOpen(powerups(c.rewards), "test", BoxType::standard, nullptr);
    game.step(2);
    EXPECT_FLOAT_EQ(panel->itemDisplayLayout->cellSize.x, c.cellWidth) << c.rewards;
    EXPECT_EQ(panel->slots()[0]->countLabel->fontSize, c.fontSize) << c.rewards;
    ASSERT_TRUE(openToClaim());
    claim();
  }
}

TEST_F(ChestOpenPanelTest, TheOpeningSoundFollowsTheNumberOfRewards) {
  struct Case {
    int rewards;
    const char* sound;
  };
  for (const Case& c : {Case{1, "UI_Award_Panel_Appear_x1"}, Case{2, "UI_Award_Panel_Appear_x10"},
                        Case{7, "UI_Award_Panel_Appear_x20"}}) {
    // Noted keys are kept for the whole test, so a row needs an opening sound that no earlier row
    // asked for. This check shows that the key is new before the reveal starts.
    EXPECT_FALSE(soundAsked(c.sound));
    ChestOpenPanel::showChestOpen(powerups(c.rewards), "test", BoxType::standard, nullptr);
    ASSERT_TRUE(openToClaim());
    EXPECT_TRUE(soundAsked(c.sound)) << c.rewards;
    EXPECT_TRUE(soundAsked("UI_Whoosh_Reward"));
    claim();
  }
}

TEST_F(ChestOpenPanelTest, AnEmptyChestStillOpensAndOffersTheClaimAtOnce) {
  int done = 0;
  ChestOpenPanel::showChestOpen({}, "test", BoxType::standard, [&] { ++done; });
  ASSERT_TRUE(openToClaim());
  EXPECT_TRUE(shownIds().empty());
  claim();
  EXPECT_EQ(done, 1);
}

TEST_F(ChestOpenPanelTest, ACraftedRewardHandsTheCompletionToThePatternCelebration) {
  int done = 0;
  ChestOpenPanel::showChestOpen({"bomb:1", "crafted:stripes"}, "test", BoxType::standard, [&] { ++done; });
  game.step(2);
  EXPECT_EQ(owners.grants, (std::vector<std::string>{"bomb:1", "crafted stripes"}));
  EXPECT_FALSE(panel->slots()[1]->countLabel->gameObject()->activeSelf());
  ASSERT_TRUE(openToClaim());
  claim();
  EXPECT_EQ(owners.celebrated, std::vector<std::string>{"stripes"});
  // The recording owner keeps the completion it got with the celebration instead of running it, so
  // done stays 0 until the test calls it, as the end of the celebration would.
  EXPECT_EQ(done, 0);
  owners.pendingCelebration();
  EXPECT_EQ(done, 1);
}

TEST_F(ChestOpenPanelTest, TwelveRewardsFillFourColumns) {
  // Twelve entries of mixed kinds exactly fill 4 x 3 = 12 places. The pattern_unlock entry ends as
  // a drawn reward and still takes a slot, so the count stays at twelve.
  std::vector<std::string> rewards = {"coins:500", "bomb:3", "mallet:1", "bouncevision:2", "canofballs:1",
                                      "superwumble:1", "feather:4", "crafted:stripes", "sticker:moon", "coins:25",
                                      "bomb:1", "pattern_unlock"};
  ChestOpenPanel::showChestOpen(rewards, "test", BoxType::map, nullptr);
  ASSERT_TRUE(openToClaim());
  EXPECT_EQ(shownIds().size(), 12u);
  EXPECT_EQ(panel->itemDisplayLayout->gridShape(), (std::pair<int, int>{4, 3}));
  render.saveCapture(game.dataFolder() / "chest_reveal_12.png");
  claim();
}

}  // namespace
}  // namespace carom::testing
