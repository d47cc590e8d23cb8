#include <gtest/gtest.h>

#include "economy/crafting/CraftingMapUnlocks.h"
#include "tests/economy/crafting/CraftingFixture.h"

namespace carom::testing {
namespace {

TEST_F(CraftingTest, AChatWithAPatternOfItsOwnDropsItOnceAndOtherChatsDropNothing) {
  bootCrafting({"defineIngredient\tfeather\tingredient_feather\tcommon\tname_feather",
                "definePattern\tpattern_tennis\ttennis\tuncommon\tname\tfeather:2\ttennis",
                "defineMapPatternUnlock\tpattern_tennis\tChat_Pip_34"});
  EXPECT_FALSE(CraftingMapUnlocks::tryNarrativePatternDrop("Chat_Pip_14"));
  EXPECT_FALSE(crafting->hasPatternToUnlock());
  EXPECT_TRUE(CraftingMapUnlocks::tryNarrativePatternDrop("Chat_Pip_34"));
  EXPECT_TRUE(crafting->hasPatternToUnlock()) << "queued for its reveal";
  crafting->patternWithID("pattern_tennis")->unlock();
  EXPECT_FALSE(CraftingMapUnlocks::tryNarrativePatternDrop("Chat_Pip_34")) << "owned already";
}

}  // namespace
}  // namespace carom::testing
