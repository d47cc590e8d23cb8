/*
 * Checks the crafting records themselves: how recipes and stored strings are read, how counts and
 * flags change, and how patterns are selected, queued, ordered and restored. Tests usually write a
 * player string or run definition lines, boot the controller, act on a record, and then compare
 * both the record and the string stored for it. Ingredients and patterns are stored under their
 * own ids, so defining a record again reads its saved value again. The selected pattern and the
 * queue of dropped patterns share the crftng string. What depends on the second boot pass, such as
 * the graphics, is read after completeBoot.
 */
#include <any>
#include <string>
#include <utility>
#include <vector>

#include "economy/catalogue/EconomyController.h"
#include "economy/crafting/CraftingPatternComparer.h"
#include "economy/store/IAPWrapper.h"
#include "engine/notifications/NotificationServer.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/core/Objects.h"
#include "platform/services/LocalPurchaseService.h"
#include "tests/economy/crafting/CraftingFixture.h"

namespace carom::testing {
namespace {

using Recipe = CraftingPattern::Recipe;

// Pairs are split at spaces and matched without regard to case. A repeated id keeps its first
// place and spelling but takes the last amount, so "Feather:1 feather:4" gives Feather 4. A token
// without a colon or with two colons is left out, and so is the empty one between two spaces,
// while an unreadable amount such as "x" counts as 0.
TEST(CraftingRecipe, ParsesPairsInTextOrderKeepingTheFirstPlaceAndTheLastAmount) {
  const struct {
    const char* raw;
    Recipe expected;
  } cases[] = {
      {"feather:2 bolt:1 bolt:3", {{"feather", 2}, {"bolt", 3}}},
      {"feather:2 nocolon bolt:1", {{"feather", 2}, {"bolt", 1}}},
      {"feather:x bolt:1:2", {{"feather", 0}}},
      {"Feather:1 feather:4", {{"Feather", 4}}},
      {"feather:2  bolt:1", {{"feather", 2}, {"bolt", 1}}},
      {"na", {}},
  };
  for (const auto& c : cases) {
    CraftingPattern pattern;
    pattern.rawIngredients = c.raw;
    EXPECT_EQ(pattern.ingredients(), c.expected) << c.raw;
  }
  CraftingPattern pattern;
  pattern.rawIngredients = "feather:2 bolt:1 bolt:3";
  EXPECT_EQ(pattern.amountNeeded("BOLT"), 3);
  // An ingredient that the recipe does not name gives -1, which keeps it apart from one listed
  // with an amount of 0.
  EXPECT_EQ(pattern.amountNeeded("crystal"), -1);
}

TEST_F(CraftingTest, CraftingSpendsTheRecipeOrRefusesAndSpendsNothing) {
  // beach needs feather:2 and bolt:1, so 5 and 1 leave 3 and 0. In the last row the feathers would
  // suffice but the bolt is missing, and the feathers must stay untouched: the whole recipe is
  // checked before anything is spent.
  const struct {
    int feather, bolt;
    bool crafts;
    int featherAfter, boltAfter;
  } cases[] = {
      {5, 1, true, 3, 0},
      {2, 1, true, 0, 0},
      {1, 1, false, 1, 1},
      {2, 0, false, 2, 0},
  };
  bootCrafting(kSampleLines);
  for (const auto& c : cases) {
    const auto beach = crafting->patternWithID("beach");
    // Each row starts from a locked pattern and empty counts. Using 100 is more than any row
    // leaves behind, and a count stops at 0.
    crafting->revokePattern("beach");
    for (const char* id : {"feather", "bolt"}) crafting->useIngredient(id, 100);
    // An amount of 0 is left out, so the awards below are made only with positive amounts.
    if (c.feather > 0) crafting->awardIngredient("feather", c.feather);
    if (c.bolt > 0) crafting->awardIngredient("bolt", c.bolt);
    EXPECT_EQ(crafting->tryCraftPattern(*beach), c.crafts) << c.feather << " " << c.bolt;
    EXPECT_EQ(count("feather"), c.featherAfter);
    EXPECT_EQ(count("bolt"), c.boltAfter);
    EXPECT_EQ(beach->isCrafted(), c.crafts);
    EXPECT_EQ(beach->isUnlocked(), c.crafts) << "crafting also unlocks";
    // The stored text holds the unlocked flag first and the crafted flag second.
    EXPECT_EQ(GameStateController::playerStringForKey("beach", ""), c.crafts ? "True,True" : "False,False");
  }
  // Crafted already, a default pattern, and a recipe naming an undefined ingredient are refused.
  crafting->awardIngredient("feather", 7);
  // The last row left 2 feathers and no bolt, so the awards bring both counts to 9. Stock is
  // plentiful, and the refusals below must have other causes.
  crafting->awardIngredient("bolt", 9);
  // craft() on the record sets the flags without spending the recipe, which is why feather is
  // still 9 afterwards.
  crafting->patternWithID("beach")->craft();
  EXPECT_FALSE(crafting->tryCraftPattern(*crafting->patternWithID("beach")));
  EXPECT_EQ(count("feather"), 9);
  EXPECT_FALSE(crafting->tryCraftPattern(*crafting->patternWithID("standard_wumble")));
  // feather:1 could be paid, but it stands before the undefined smoke. The unchanged 9 shows that
  // no part of the recipe is spent before the refusal.
  run("definePattern\tghost\tpattern_ghost\tcommon\tname_ghost\tfeather:1 smoke:1\tghost");
  EXPECT_FALSE(crafting->tryCraftPattern(*crafting->patternWithID("ghost")));
  EXPECT_EQ(count("feather"), 9);
  EXPECT_TRUE(
      test.log().contains("[CraftingController] Tried to craft pattern with an invalid ingredientID ghost smoke"));
}

TEST_F(CraftingTest, TheComparerPutsCraftedThenUnlockedThenLockedWithReadyRecipesFirst) {
  bootCrafting({"defineIngredient\tfeather\tingredient_feather\tcommon\tname_feather",
                "definePattern\ta_locked\ta\tcommon\tname\tfeather:1\ta",
                "definePattern\tb_crafted\tb\trare\tname\tfeather:1\tb",
                "definePattern\tc_ready\tc\tepic\tname\tfeather:1\tc",
                "definePattern\td_short\td\tcommon\tname\tfeather:5\td",
                "definePattern\te_crafted\te\tcommon\tname\tfeather:9\te",
                "definePattern\tstandard_wumble\ts\tdefault\tname\tna\tstandard"});
  crafting->patternWithID("b_crafted")->craft();
  crafting->patternWithID("e_crafted")->craft();
  crafting->patternWithID("c_ready")->unlock();
  crafting->patternWithID("d_short")->unlock();
  // One feather makes the recipes asking for 1 ready and leaves d_short and e_crafted short.
  // Readiness therefore outweighs rarity: the rare b_crafted comes before the common e_crafted,
  // and the epic c_ready before the common d_short.
  crafting->awardIngredient("feather", 1);
  std::vector<std::string> order;
  for (const auto& pattern : crafting->allCraftingPatternsSortedForDisplay()) order.push_back(pattern->itemID);
  // Among the crafted, the ready recipes first (an empty one is ready), then rarity (none first),
  // then id.
  EXPECT_EQ(order,
            (std::vector<std::string>{"standard_wumble", "b_crafted", "e_crafted", "c_ready", "d_short", "a_locked"}));
  // A null pattern sorts after a real one, and both argument orders are checked so that the
  // comparison stays consistent.
  EXPECT_LT(CraftingPatternComparer::Compare(crafting->patternWithID("a_locked"), nullptr), 0);
  EXPECT_GT(CraftingPatternComparer::Compare(nullptr, crafting->patternWithID("a_locked")), 0);
}

TEST_F(CraftingTest, StoredFlagsAreRepairedByTheRarityRules) {
  // Crafted implies unlocked, so "False,True" is repaired to "True,True". For iapunlock either
  // flag sets both. A default pattern reads as unlocked and crafted while its stored text stays
  // "False,False", and an absent key is not created by the reading.
  const struct {
    const char* rarity;
    const char* stored;
    bool unlocked, crafted;
    const char* storedAfter;
  } cases[] = {
      {"common", "False,True", true, true, "True,True"},     {"common", "True,False", true, false, "True,False"},
      {"iapunlock", "True,False", true, true, "True,True"},  {"iapunlock", "False,True", true, true, "True,True"},
      {"default", "False,False", true, true, "False,False"}, {"rare", "", false, false, ""},
  };
  bootCrafting();
  for (const auto& c : cases) {
    GameStateController::setPlayerStringForKey("kept", c.stored);
    // The row with an empty text stands for a player without the key, so the key is removed, not
    // left with an empty value.
    if (std::string(c.stored).empty()) GameStateController::removePlayerKey("kept");
    run(std::string("definePattern\tkept\tkept\t") + c.rarity + "\tname\tna\tkept");
    // The id is defined anew in each row, so the record is fetched again after the line has run.
    const auto kept = crafting->patternWithID("kept");
    EXPECT_EQ(kept->isUnlocked(), c.unlocked) << c.rarity << " " << c.stored;
    EXPECT_EQ(kept->isCrafted(), c.crafted) << c.rarity << " " << c.stored;
    EXPECT_EQ(GameStateController::playerStringForKey("kept", ""), c.storedAfter) << c.rarity << " " << c.stored;
  }
}

TEST_F(CraftingTest, ACloudMergeOnlyEverSetsFlags) {
  bootCrafting(kSampleLines);
  int updates = 0;
  auto watch = NotificationServer::instance().subscribe(store->gameObject(), CraftingController::kPatternUpdated,
                                                        NotificationServer::SimpleAction([&] { ++updates; }));
  const auto beach = crafting->patternWithID("beach");
  // Two flags change in this merge, but a single update is announced. The merge after it changes
  // nothing and announces nothing.
  beach->cloudSaveMergeHandler("False,True");
  EXPECT_TRUE(beach->isUnlocked());
  EXPECT_TRUE(beach->isCrafted());
  EXPECT_EQ(updates, 1);
  beach->cloudSaveMergeHandler("False,False");
  EXPECT_TRUE(beach->isCrafted()) << "a cloud copy never locks a local pattern";
  EXPECT_EQ(updates, 1);
  // The store's merge reaches the pattern by its key.
  const auto* handlers = store->cloudSaveMergeHandlersForKey("planet");
  // The handler list is checked for null and for exactly one entry before front() is called. This
  // shows that the pattern registered itself under its id.
  ASSERT_NE(handlers, nullptr);
  ASSERT_EQ(handlers->size(), 1u);
  handlers->front()("True,False");
  EXPECT_TRUE(crafting->patternIsUnlocked("planet"));
  EXPECT_FALSE(crafting->patternIsCrafted("planet"));
}

TEST_F(CraftingTest, IngredientCountsNeverGoBelowZeroAndHighlightTheFirstOne) {
  bootCrafting(kSampleLines);
  const struct {
    int start, amount, after;
    // The highlight goes on when a single one is added to none. Going from 0 to 2 or from 1 to 2
    // leaves it off, and 3 - 5 is held at 0.
    bool highlighted;
  } cases[] = {{0, 1, 1, true}, {0, 2, 2, false}, {3, -5, 0, false}, {1, 1, 2, false}};
  const auto feather = crafting->ingredientWithID("feather");
  for (const auto& c : cases) {
    feather->itemCount = c.start;
    // Cleared for each row, or the highlight set by the first row would still be on in the later
    // ones.
    feather->highlightDisplay = false;
    feather->increment(c.amount);
    EXPECT_EQ(feather->count(), c.after) << c.start << " " << c.amount;
    EXPECT_EQ(feather->highlightDisplay, c.highlighted) << c.start << " " << c.amount;
    EXPECT_EQ(GameStateController::playerStringForKey("feather", ""), std::to_string(c.after));
  }
  feather->increment(0);
  EXPECT_TRUE(test.log().contains("[CraftingController] Tried to increment crafting ingredient 'feather' count by 0."));
  EXPECT_EQ(feather->count(), 2);
  // Defining bolt again makes it read the stored text, which is where the negative count is
  // caught.
  GameStateController::setPlayerStringForKey("bolt", "-4");
  run("defineIngredient\tbolt\tingredient_bolt\tcommon\tname_bolt");
  EXPECT_EQ(count("bolt"), 0) << "a negative stored count reads as 0";

  std::vector<int> awarded;
  auto watch = NotificationServer::instance().subscribe(store->gameObject(), CraftingController::kIngredientAwarded,
                                                        NotificationServer::Action([&](const std::any& p) {
                                                          // The pointer form of any_cast gives null for
                                                          // another type, so a payload that is not a 32-bit
                                                          // integer would leave the list empty and fail the
                                                          // comparison below.
                                                          if (const auto* n = std::any_cast<std::int32_t>(&p))
                                                            awarded.push_back(*n);
                                                        }));
  // The increments above have not opened the flag, because they went straight to the record.
  // awardIngredient opens it.
  EXPECT_FALSE(unlocked(GameStateLocks::firstIngredient));
  crafting->awardIngredient("gear", 3);
  crafting->awardIngredient("nothing", 3);
  EXPECT_EQ(awarded, std::vector<int>{3});
  EXPECT_TRUE(unlocked(GameStateLocks::firstIngredient));
  EXPECT_TRUE(test.log().contains("[CraftingController] Tried to award an invalid ingredient nothing"));
  // Each entry is the first three letters of the id followed by its count. bolt comes last because
  // defining it again above moved it behind the others.
  EXPECT_EQ(CraftingController::inventorySummaryAbbreviated(), "fea,2,gea,3,cry,0,bol,0");
}

TEST_F(CraftingTest, TheSelectionAndTheQueueComeBackFromCrftng) {
  // The text holds the selected id, the number of queue entries, then the entries. The number
  // includes empty entries, which are dropped afterwards: 3 reads beach, an empty one and pumpkin,
  // while 2 stops before pumpkin. An unknown or empty selection falls back to standard_wumble.
  const struct {
    const char* stored;
    const char* selected;
    std::vector<std::string> queue;
  } cases[] = {
      {"planet,3,beach,,pumpkin", "planet", {"beach", "pumpkin"}},
      {"planet,2,beach,,pumpkin", "planet", {"beach"}},
      {"nowhere,1,beach", "standard_wumble", {"beach"}},
      {",0", "standard_wumble", {}},
      {"", "standard_wumble", {}},
  };
  for (const auto& c : cases) {
    // The controller of the previous row is removed, and a frame passes, before the next text is
    // stored and a new controller boots from it.
    if (crafting) destroyImmediate(crafting->gameObject());
    test.step();
    GameStateController::setPlayerStringForKey("crftng", c.stored);
    bootCrafting(kSampleLines);
    completeBoot();
    ASSERT_NE(crafting->getCurrentActivePattern(), nullptr) << c.stored;
    EXPECT_EQ(crafting->getCurrentActivePattern()->itemID, c.selected) << c.stored;
    EXPECT_EQ(crafting->lootDropPatternsToAward, c.queue) << c.stored;
  }
  crafting->selectPattern(crafting->patternWithID("beach"));
  crafting->namedPatternDidDrop("planet");
  // The second drop differs only in case and must not be queued again, so the stored text counts
  // one entry. The last row left the queue empty.
  crafting->namedPatternDidDrop("PLANET");
  EXPECT_EQ(GameStateController::playerStringForKey("crftng", ""), "beach,1,planet");
  crafting->selectPattern(nullptr);
  EXPECT_EQ(crafting->getCurrentActivePattern()->itemID, "beach");
  EXPECT_TRUE(test.log().contains("keeping current pattern as beach"));
}

TEST_F(CraftingTest, DroppedPatternsAreUnlockedOneAtATimeOldestFirst) {
  bootCrafting(kSampleLines);
  completeBoot();
  // An empty queue gives null and a log entry, so a caller has to check the result or ask
  // hasPatternToUnlock first.
  EXPECT_EQ(crafting->awardDroppedPattern(), nullptr);
  EXPECT_TRUE(test.log().contains("Tried to award a pattern when none were there to be awarded"));
  crafting->namedPatternDidDrop("planet");
  crafting->namedPatternDidDrop("beach");
  EXPECT_TRUE(crafting->hasPatternToUnlock());
  // Dropping and unlocking are separate steps: a pattern stays locked in the queue until
  // awardDroppedPattern takes it out.
  EXPECT_FALSE(crafting->patternIsUnlocked("planet")) << "queued is still locked";
  EXPECT_EQ(crafting->awardDroppedPattern()->itemID, "planet");
  EXPECT_TRUE(crafting->patternIsUnlocked("planet"));
  EXPECT_TRUE(unlocked(GameStateLocks::firstPattern));
  EXPECT_EQ(crafting->lootDropPatternsToAward, std::vector<std::string>{"beach"});
}

TEST_F(CraftingTest, ConfigurationLinesKeepToTheirOwnKeysAndRarities) {
  bootCrafting(kSampleLines);
  // Record ids double as player keys, so an id that is already used as a key for something else
  // has to be refused. Otherwise saving the record could overwrite that value, here the 5 stored
  // under lfct. The same rule keeps a pattern from taking the ingredient id feather.
  GameStateController::setPlayerIntForKey("lfct", 5);
  run("defineIngredient\tlfct\tx\tcommon\tname");
  run("definePattern\tcrftng\tx\tcommon\tname\tna\tx");
  run("definePattern\tfeather\tx\tcommon\tname\tna\tx");
  EXPECT_FALSE(crafting->isIngredient("lfct"));
  EXPECT_FALSE(crafting->isPattern("crftng"));
  EXPECT_EQ(crafting->patternWithID("feather"), nullptr);
  EXPECT_EQ(GameStateController::playerIntForKey("lfct", 0), 5);
  EXPECT_TRUE(test.log().contains("[CraftingController] Refused the ingredient id 'lfct'"));

  // An unknown rarity becomes none for a pattern but common for an ingredient. With none, blob
  // shows up in neither of the two lists checked below.
  run("definePattern\tblob\tx\tshiny\tname\tna\tx");
  run("defineIngredient\tdust\tx\tiap\tname");
  EXPECT_EQ(crafting->patternWithID("blob")->rarity, CraftingRarity::none);
  EXPECT_EQ(crafting->ingredientWithID("dust")->rarity, CraftingRarity::common);
  EXPECT_TRUE(test.log().contains("fastParseCraftingRarity failed to parse the raw string 'iap'"));

  // Only the common beach and the rare planet may drop. The map pattern pumpkin and the purchased
  // golden are locked as well, so they appear in the second list alone.
  EXPECT_EQ(crafting->allPatternsAvailableToDrop(), (std::vector<std::string>{"beach", "planet"}));
  EXPECT_EQ(crafting->allLockedPatternIDs(), (std::vector<std::string>{"beach", "planet", "pumpkin", "golden"}));
  // golden is crafted and beach unlocked, yet the totals are 1 and 0: neither golden nor the
  // default pattern adds to them.
  crafting->patternWithID("golden")->craft();
  crafting->patternWithID("beach")->unlock();
  EXPECT_EQ(crafting->unlockedPatternCount(), 1) << "purchased patterns are not counted";
  EXPECT_EQ(crafting->craftedPatternCount(), 0);
  // The form is "crafted:" followed by one id, either a known pattern or the word pattern_unlock.
  // A third part or an ingredient id makes the answer false.
  EXPECT_TRUE(crafting->isPatternRewardToFullyCraft("crafted:planet"));
  EXPECT_TRUE(crafting->isPatternRewardToFullyCraft("crafted:pattern_unlock"));
  EXPECT_FALSE(crafting->isPatternRewardToFullyCraft("crafted:planet:2"));
  EXPECT_FALSE(crafting->isPatternRewardToFullyCraft("crafted:feather"));
  run("defineLevelPatternUnlock\tpattern_unlock\t6");
  LevelMeta six;
  six.levelNumber = 6;
  EXPECT_EQ(crafting->patternUnlockForLevel(&six), "pattern_unlock");
  // A level on a map gets no unlock even when its number matches, and a null level gives an empty
  // string.
  six.mapId = "springfair";
  EXPECT_EQ(crafting->patternUnlockForLevel(&six), "");
  EXPECT_EQ(crafting->patternUnlockForLevel(nullptr), "");
}

TEST_F(CraftingTest, GraphicsArriveAfterTheBootAndFallBackToTheMainOne) {
  // The fixture makes a document only for these names, and they must be set before completeBoot,
  // when the graphics are loaded. Everything else stays without art, which is what puts the
  // fall-backs to the test.
  artNames = {"pattern_beach", "pattern_beach_hit", "ingredient_feather"};
  bootCrafting(kSampleLines);
  const auto beach = crafting->patternWithID("beach");
  EXPECT_TRUE(beach->svg().empty()) << "none before the load";
  completeBoot();
  // Gives "none" for a sprite without a document, so a missing graphic can be compared like a
  // name.
  const auto name = [](const Sprite& sprite) { return sprite.vector ? sprite.vector->name() : std::string("none"); };
  EXPECT_EQ(name(beach->svg()), "pattern_beach");
  EXPECT_EQ(name(beach->svgHit()), "pattern_beach_hit");
  EXPECT_EQ(name(beach->svgThrown()), "pattern_beach");
  EXPECT_EQ(name(beach->svgPreparing()), "pattern_beach");
  EXPECT_EQ(name(beach->svgCrate()), "none") << "the crate has no fall-back";
  EXPECT_EQ(name(crafting->ingredientWithID("FEATHER")->svg()), "ingredient_feather");
  EXPECT_EQ(name(crafting->svgWithID("Pattern_Beach")), "pattern_beach");
  EXPECT_EQ(name(crafting->currentWumbleSVG()), "none") << "the default pattern has no art here";
  // Once beach is selected, the current graphics come from it, and the sound type is the last
  // field of its definition line.
  crafting->selectPattern(beach);
  EXPECT_EQ(name(crafting->currentWumbleHitSVG()), "pattern_beach_hit");
  EXPECT_EQ(crafting->currentWumbleSoundType(), "beach");
}

}  // namespace
}  // namespace carom::testing

namespace carom::testing {
namespace {

TEST_F(CraftingTest, PurchasedPatternsAreAppliedAgainFromThePurchaseHistory) {
  // The purchase service is shared by the whole process, so it is reset both before and after the
  // test to keep purchases from reaching other tests.
  LocalPurchaseService& local = LocalPurchaseService::shared();
  local.reset();
  local.setFolder(test.dataFolder() / "store");
  EconomyController::setBiller(nullptr);
  // The history has to be stored before the economy controller boots. It names the items, while
  // the contents come from the definition lines run further down.
  GameStateController::setPlayerStringForKey("eccnt", "0,2,pattern_bundle|1,plain_coins|1,0");
  auto* economy = GameObject::create("EconomyController")->addComponent<EconomyController>();
  economy->bootstrap();
  bootCrafting(kSampleLines);
  // The three tokens cover the cases: crafted:beach crafts the pattern, pattern:planet only
  // unlocks it, and pattern:feather names an ingredient and must not add to its count.
  run("defineConsumableItem\tpattern_bundle\t7\t0\tcrafted:beach pattern:planet pattern:feather\tloc\t1");
  run("defineConsumableItem\tplain_coins\t8\t100\tna\tloc\t1");
  crafting->checkWumbleBallIaps();
  EXPECT_TRUE(crafting->patternIsCrafted("beach"));
  EXPECT_TRUE(crafting->patternIsUnlocked("planet"));
  EXPECT_FALSE(crafting->patternIsCrafted("planet"));
  EXPECT_EQ(count("feather"), 0) << "only pattern tokens are re-applied";
  EconomyController::setBiller(nullptr);
  local.reset();
  local.setFolder({});
}

}  // namespace
}  // namespace carom::testing
