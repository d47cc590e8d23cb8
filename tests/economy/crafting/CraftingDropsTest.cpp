/*
 * Checks which ingredient or pattern a loot drop names under different configurations, records and
 * progress flags. A test boots the controller with its own record lines, sets the configuration
 * keys, and then calls the drop methods. While the first-ingredient or first-pattern flag is
 * closed, drops are steered by the tutorial, so tests of the ordinary tables open both flags
 * first. An ingredient drop only names an id; the count changes when the test awards it. Where
 * chance decides, a fixed seed is set before the draws.
 */
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/economy/crafting/CraftingFixture.h"
#include "tests/support/SeededDraws.h"

namespace carom::testing {
namespace {

class CraftingDrops : public CraftingTest {
 protected:
  // Ends the tutorial steering. With either flag closed, a drop could follow the configured first
  // ingredient or first pattern instead of the tables.
  void openBothFlags() {
    GameStateController::unlockItem(GameStateLocks::firstIngredient);
    GameStateController::unlockItem(GameStateLocks::firstPattern);
  }
  // Counts how often an id is named without awarding anything, so the inventory stays the same
  // through all n draws. If crafting were unavailable, the draws would be counted under
  // "fallback".
  std::map<std::string, int> draws(int n, CraftingRarity rarity) {
    std::map<std::string, int> seen;
    for (int i = 0; i < n; ++i) ++seen[crafting->ingredientLootDrop(rarity, "fallback")];
    return seen;
  }
};

TEST_F(CraftingDrops, UnavailableCraftingAnswersTheCallersFallback) {
  bootCrafting(kSampleLines);
  openBothFlags();
  configure("show crafting in release", "false");
  EXPECT_EQ(crafting->ingredientLootDrop(CraftingRarity::common, "bounceVision:1"), "bounceVision:1");
  configure("show crafting in release", "true");
  // Crafting is shown again here, so the level limit alone is what turns the drop into the
  // fallback.
  configure("drop ingredients after level", "5");
  EXPECT_EQ(crafting->ingredientLootDrop(CraftingRarity::rare, "bounceVision:1"), "bounceVision:1")
      << "no level reached yet";
  configure("drop ingredients after level", "0");
  // crystal is the one sample ingredient of rare or higher rarity, so the answer is certain
  // without a seed.
  EXPECT_EQ(crafting->ingredientLootDrop(CraftingRarity::rare, "bounceVision:1"), "crystal");
}

TEST_F(CraftingDrops, ARarityWithNothingLeftFallsToTheRaritiesBelowThenToTheFirstIngredient) {
  // One ingredient per rarity makes the order certain. Nothing is rare, so a rare request falls to
  // gear; inside the bag gear is then used up, feather follows, and the next request gets feather
  // again because it is the configured first ingredient.
  bootCrafting({"defineIngredient\tfeather\tf\tcommon\tn", "defineIngredient\tgear\tg\tuncommon\tn"});
  openBothFlags();
  configure("first ingredient", "feather");
  EXPECT_EQ(crafting->ingredientLootDrop(CraftingRarity::rare, "x"), "gear");
  crafting->beginIngredientLootBag();
  EXPECT_EQ(crafting->ingredientLootDrop(CraftingRarity::rare, "x"), "gear");
  EXPECT_EQ(crafting->ingredientLootDrop(CraftingRarity::rare, "x"), "feather") << "uncommon used up: common";
  EXPECT_EQ(crafting->ingredientLootDrop(CraftingRarity::rare, "x"), "feather") << "all used up: first ingredient";
  crafting->endIngredientLootBag();
  EXPECT_EQ(crafting->ingredientLootDrop(CraftingRarity::rare, "x"), "gear") << "a closed bag no longer filters";
}

TEST_F(CraftingDrops, TheLootBagGivesEachIngredientOnceBeforeTheFirstIngredient) {
  const SeedGuard seed(61);
  bootCrafting({"defineIngredient\tfeather\tf\tcommon\tn", "defineIngredient\tbolt\tb\tcommon\tn"});
  openBothFlags();
  // leaf is deliberately not defined as an ingredient, so seeing it proves that the answer came
  // from the configured key and not from a draw.
  configure("first ingredient", "leaf");
  crafting->beginIngredientLootBag();
  std::vector<std::string> drawn;
  for (int i = 0; i < 3; ++i) drawn.push_back(crafting->ingredientLootDrop(CraftingRarity::common, "x"));
  EXPECT_EQ(drawn[2], "leaf");
  EXPECT_NE(drawn[0], drawn[1]);
  EXPECT_TRUE((drawn[0] == "feather" || drawn[0] == "bolt") && (drawn[1] == "feather" || drawn[1] == "bolt"));
  // The earlier bag was not closed. Beginning again is enough to forget what had been drawn.
  crafting->beginIngredientLootBag();
  EXPECT_NE(crafting->ingredientLootDrop(CraftingRarity::common, "x"), "leaf") << "a new bag starts empty";
}

// Pearson's statistic against the weights; with 3 degrees of freedom 16.3 is the 0.1% bound.
TEST_F(CraftingDrops, TableDropsFollowTheRarityWeights) {
  const SeedGuard seed(20261228);
  bootCrafting({"defineIngredient\tr1\tx\trare\tn", "defineIngredient\tr2\tx\trare\tn",
                "defineIngredient\tr3\tx\trare\tn", "defineIngredient\tep\tx\tepic\tn",
                "defineIngredient\tcommonest\tx\tcommon\tn"});
  openBothFlags();
  // With this weight the epic should take half of the draws and the three rares a sixth each: 3000
  // and 3 x 1000 of 6000.
  configure("ingredient_loot_weight_epic", "1500");
  constexpr int kDraws = 6000;
  std::map<std::string, int> seen = draws(kDraws, CraftingRarity::rare);
  EXPECT_EQ(seen.count("commonest"), 0u) << "below the asked rarity never drops while one above remains";
  const std::map<std::string, double> expected{{"r1", 1.0 / 6}, {"r2", 1.0 / 6}, {"r3", 1.0 / 6}, {"ep", 0.5}};
  double chiSquared = 0;
  for (const auto& [id, share] : expected) {
    const double wanted = share * kDraws;
    // For example, 3060 epics would add 60 * 60 / 3000 = 1.2. An id that was never drawn reads as
    // 0 here and adds its whole expected count, far beyond the bound.
    chiSquared += std::pow(seen[id] - wanted, 2) / wanted;
  }
  EXPECT_LT(chiSquared, 16.3) << "epic " << seen["ep"] << " of " << kDraws;
}

TEST_F(CraftingDrops, TheTutorialSteersToTheFirstIngredientThenToWhatTheFirstPatternLacksMost) {
  const SeedGuard seed(7);
  bootCrafting({"defineIngredient\tfeather\tf\tcommon\tn", "defineIngredient\tbolt\tb\tcommon\tn",
                "defineIngredient\tgear\tg\tcommon\tn",
                "definePattern\tbeach\tp\tcommon\tn\tfeather:2 bolt:2 gear:1\tbeach"});
  configure("first ingredient", "gear");
  configure("first pattern", "beach");
  // A rare ingredient is asked for, yet the common gear comes back: the steering ignores the
  // rarity until the first ingredient has been awarded.
  EXPECT_EQ(crafting->ingredientLootDrop(CraftingRarity::rare, "x"), "gear");
  crafting->awardIngredient("gear", 1);
  EXPECT_TRUE(unlocked(GameStateLocks::firstIngredient));
  // feather and bolt both lack 2: the later one wins the tie.
  std::vector<std::string> steered;
  // The lacks of feather and bolt run 2/2, 2/1, 1/1, 1/0, which gives bolt, feather, bolt,
  // feather. The award inside the loop is needed, as the drop itself does not change what is
  // lacking. gear is already covered by the one awarded above.
  for (int i = 0; i < 4; ++i) {
    steered.push_back(crafting->ingredientLootDrop(CraftingRarity::common, "x"));
    crafting->awardIngredient(steered.back(), 1);
  }
  EXPECT_EQ(steered, (std::vector<std::string>{"bolt", "feather", "bolt", "feather"}));
  const std::string afterwards = crafting->ingredientLootDrop(CraftingRarity::common, "x");
  EXPECT_TRUE(afterwards == "feather" || afterwards == "bolt" || afterwards == "gear") << "table drops resume";
  EXPECT_EQ(crafting->patternLootDrop(), "beach") << "pattern drops yield the first pattern";
  EXPECT_EQ(crafting->patternLootDrop(), "beach");
  EXPECT_EQ(crafting->lootDropPatternsToAward, std::vector<std::string>{"beach"}) << "queued once";
}

TEST_F(CraftingDrops, APatternDropPicksALockedDroppablePatternOrFallsToAnIngredient) {
  const SeedGuard seed(3);
  bootCrafting(kSampleLines);
  openBothFlags();
  configure("first ingredient", "feather");
  std::map<std::string, int> seen;
  // Of the sample patterns only beach and planet can drop. Even shares would be about 100 each, so
  // the bound of 60 leaves ample room for chance.
  for (int i = 0; i < 200; ++i) ++seen[crafting->patternLootDrop()];
  // The size is checked before the lookups below, because operator[] would add a missing id to the
  // map.
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_GT(seen["beach"], 60);
  EXPECT_GT(seen["planet"], 60);
  EXPECT_EQ(crafting->lootDropPatternsToAward.size(), 2u);
  crafting->awardPatternByName("beach");
  crafting->awardPatternByName("planet");
  const std::string fallback = crafting->patternLootDrop();
  EXPECT_TRUE(crafting->isIngredient(fallback)) << "only map and purchase patterns are left: " << fallback;
}

TEST_F(CraftingDrops, TheTopUpRaisesWhatTheFirstPatternLacksToExactlyTheAmount) {
  bootCrafting(kSampleLines);
  configure("first pattern", "beach");
  // feather is above the 2 that beach needs and must stay at 5, while bolt is raised from 0 to 1.
  crafting->awardIngredient("feather", 5);
  crafting->forceAwardTutorialPatternIngredients();
  EXPECT_EQ(count("feather"), 5);
  EXPECT_EQ(count("bolt"), 1);
  // The recipe is worked through in text order: bolt goes from 1 to 3, then the undefined smoke
  // ends the pass, so gear is not reached.
  run("definePattern\tghost\tx\tcommon\tn\tbolt:3 smoke:1 gear:2\tx");
  configure("first pattern", "ghost");
  crafting->forceAwardTutorialPatternIngredients();
  EXPECT_EQ(count("bolt"), 3);
  EXPECT_EQ(count("gear"), 0) << "the top-up stops at the undefined ingredient";
  EXPECT_TRUE(test.log().contains("[CraftingController] found an invalid ingredientID ghost smoke"));
}

}  // namespace
}  // namespace carom::testing
