/*
 * Checks when finishing a chat or a level queues a pattern for the player. Both tests boot the
 * crafting controller from a few definition lines, then ask CraftingMapUnlocks repeatedly and
 * watch when the answer turns false.
 */
#include <gtest/gtest.h>

#include "economy/crafting/CraftingMapUnlocks.h"
#include "levels/catalogue/LevelMeta.h"
#include "tests/economy/crafting/CraftingFixture.h"

namespace carom::testing {
namespace {

TEST_F(CraftingTest, AChatWithAPatternOfItsOwnDropsItOnceAndOtherChatsDropNothing) {
  bootCrafting({"defineIngredient\tfeather\tingredient_feather\tcommon\tname_feather",
                "definePattern\tpattern_tennis\ttennis\tuncommon\tname\tfeather:2\ttennis",
                "defineMapPatternUnlock\tpattern_tennis\tChat_Pip_34"});
  // No definition line mentions this chat, so it must neither report a drop nor queue one.
  EXPECT_FALSE(CraftingMapUnlocks::tryNarrativePatternDrop("Chat_Pip_14"));
  EXPECT_FALSE(crafting->hasPatternToUnlock());
  EXPECT_TRUE(CraftingMapUnlocks::tryNarrativePatternDrop("Chat_Pip_34"));
  EXPECT_TRUE(crafting->hasPatternToUnlock()) << "queued for its reveal";
  // Owning the pattern is what stops the chat from dropping it a second time.
  crafting->patternWithID("pattern_tennis")->unlock();
  EXPECT_FALSE(CraftingMapUnlocks::tryNarrativePatternDrop("Chat_Pip_34")) << "owned already";
}

// Every return to the map asks again for the last level's drop: a random one is drawn only once.
TEST_F(CraftingTest, ALevelsRandomPatternDropsOnceHoweverOftenTheMapAsksAgain) {
  // Two patterns for two levels, so that each level has one to draw.
  bootCrafting({"defineIngredient\tfeather\tingredient_feather\tcommon\tname_feather",
                "definePattern\tpattern_tennis\ttennis\tuncommon\tname\tfeather:2\ttennis",
                "definePattern\tpattern_golf\tgolf\tuncommon\tname\tfeather:2\tgolf",
                "defineLevelPatternUnlock\tpattern_unlock\t6",
                "defineLevelPatternUnlock\tpattern_unlock\t12"});
  LevelMeta six;
  six.levelNumber = 6;
  LevelMeta twelve;
  twelve.levelNumber = 12;
  EXPECT_TRUE(CraftingMapUnlocks::tryLevelPatternDrop(&six));
  EXPECT_FALSE(CraftingMapUnlocks::tryLevelPatternDrop(&six)) << "the map came back without a new level";
  // Success here also shows that the refusal just above was tied to level 6 and not to an empty
  // pool.
  EXPECT_TRUE(CraftingMapUnlocks::tryLevelPatternDrop(&twelve)) << "another level draws its own";
  EXPECT_FALSE(CraftingMapUnlocks::tryLevelPatternDrop(&twelve));
}

}  // namespace
}  // namespace carom::testing
