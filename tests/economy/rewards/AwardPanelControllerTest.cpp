/*
 * Tests how a reward string such as "bomb:2" is read and passed on to the owner that grants it.
 * The powerup, crafting and sticker fakes write into one shared list, while the hearts and the
 * wallet are real, and `grant` brings both kinds of result together for comparison. The fakes know
 * a few ids with fixed locks and draws, so each string has one exact outcome. Further tests cover
 * what is reported to analytics, which strings are valid, which items are available and how random
 * tokens expand in a list.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "economy/crafting/CraftingRewards.h"
#include "economy/rewards/AwardPanelController.h"
#include "economy/rewards/PowerupCatalogue.h"
#include "economy/rewards/StickerBook.h"
#include "engine/text/AsciiCase.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "tests/economy/hearts/HeartsFixture.h"

namespace carom::testing {
namespace {

// The id is lowered before the lookup, so the sets must hold lower-case ids. "Bomb" is then found,
// while the grant lines still show the spelling that was passed in.
bool holds(const std::set<std::string>& ids, std::string_view id) { return ids.contains(AsciiCase::toLower(id)); }

// Each owner writes what it was asked to grant into one shared list, in order.
class FakePowerups : public PowerupCatalogue {
 public:
  // The list is held by reference and must outlive the fake.
  explicit FakePowerups(std::vector<std::string>& grants) : grants(grants) {}
  SlotHandle slot{install(*this)};
  bool isPowerup(std::string_view id) override { return holds(powerups, id); }
  bool powerupIsUnlocked(std::string_view id) override { return holds(unlocked, id); }
  bool boostIsUnlocked(std::string_view id) override { return holds(unlocked, id); }
  void awardPowerup(std::string_view id, int amount, std::string_view source, int coinCost) override {
    grants.push_back("powerup " + std::string(id) + " " + std::to_string(amount) + " " + std::string(source) + " " +
                     std::to_string(coinCost));
  }
  void awardBoost(std::string_view id, int amount, std::string_view, int) override {
    grants.push_back("boost " + std::string(id) + " " + std::to_string(amount));
  }
  // Nothing in the drop tables is unlocked: every draw is the fallback.
  std::string chestLootDrop(bool, bool, std::string_view fallback) override { return std::string(fallback); }

  std::vector<std::string>& grants;
  std::set<std::string> powerups{"bomb", "mallet"};
  // "mallet" is a known powerup but a locked one, which lets a test tell unknown from unavailable.
  std::set<std::string> unlocked{"bomb"};
};

class FakeCrafting : public CraftingRewards {
 public:
  explicit FakeCrafting(std::vector<std::string>& grants) : grants(grants) {}
  SlotHandle slot{install(*this)};
  bool areCraftingItemsAvailable() override { return available; }
  bool isIngredient(std::string_view id) override { return holds(ingredients, id); }
  bool isPattern(std::string_view id) override { return holds(patterns, id); }
  bool isPatternUnlocked(std::string_view id) override { return holds(unlockedPatterns, id); }
  void awardIngredient(std::string_view id, int count) override {
    grants.push_back("ingredient " + std::string(id) + " " + std::to_string(count));
    // One count serves all ingredients. It starts at 10, so a grant of 3 makes the balance 13 that
    // analytics is expected to report.
    held += count;
  }
  int ingredientCount(std::string_view) override { return held; }
  void namedPatternDidDrop(std::string_view id) override { grants.push_back("pattern " + std::string(id)); }
  void tryCraftPatternFully(std::string_view id) override { grants.push_back("craft " + std::string(id)); }
  // The fallback comes back unchanged while crafting is unavailable, which is how an ingredient
  // token can end as a boost. Otherwise rare draws "gem" and any other rarity "feather".
  std::string ingredientLootDrop(CraftingRarity rarity, std::string_view fallback) override {
    if (!available) return std::string(fallback);
    return rarity == CraftingRarity::rare ? "gem" : "feather";
  }
  std::string patternLootDrop() override { return "zigzag"; }

  std::vector<std::string>& grants;
  bool available = false;
  int held = 10;
  std::set<std::string> ingredients{"feather", "gem"};
  std::set<std::string> patterns{"stripes", "dots", "zigzag"};
  // "dots" is the pattern already unlocked; "stripes" is not, so the two take different paths when
  // named bare.
  std::set<std::string> unlockedPatterns{"dots"};
};

class FakeStickers : public StickerBook {
 public:
  explicit FakeStickers(std::vector<std::string>& grants) : grants(grants) {}
  SlotHandle slot{install(*this)};
  bool isSticker(std::string_view id) override { return holds(stickers, id); }
  bool isStickerUnlocked(std::string_view id) override { return holds(owned, id); }
  void unlockSticker(std::string_view id) override { grants.push_back("sticker " + std::string(id)); }

  std::vector<std::string>& grants;
  std::set<std::string> stickers{"moon", "star"};
  // "star" is already owned, so granting it must leave no line, while "moon" can still be
  // unlocked.
  std::set<std::string> owned{"star"};
};

// The owners above, the hearts and a director whose wallet takes the coins.
class RewardsTest : public HeartsTest {
 protected:
  RewardsTest() {
    // The hearts boot here because an "infinitelives" reward goes to the live controller.
    bootHearts();
    director = GameObject::create("Playfield")->addComponent<PlaytimeOverseer>();
    director->wallet().loadState();
  }

  // What one grant did: the owners' grants, then coins and the failure line when there was one.
  std::vector<std::string> grant(const std::string& reward, int amount, const std::string& source = "gift",
                                 int coinCost = 0) {
    // The list and the log are emptied first, so the result holds only what this one call did.
    grants.clear();
    test.log().clear();
    const int coinsBefore = director->coinCount();
    AwardPanelController::awardItemNoFanfare(reward, amount, source, coinCost);
    // The wallet has no fake to write a line, so coins are read as the difference in the balance
    // and come after the owners' lines.
    if (director->coinCount() != coinsBefore)
      grants.push_back("coins " + std::to_string(director->coinCount() - coinsBefore));
    if (test.log().contains("Failed to handle itemID")) {
      // "failed, quoted" means that the log names the reward exactly as it was passed in, with any
      // prefix or count; "failed" alone means that the message holds some other text.
      grants.push_back(test.log().contains("Failed to handle itemID: '" + reward + "'") ? "failed, quoted" : "failed");
    }
    return grants;
  }

  // Declared before the three fakes, which keep a reference to it, so it is built before them and
  // destroyed after them.
  std::vector<std::string> grants;
  FakePowerups powerups{grants};
  FakeCrafting crafting{grants};
  FakeStickers stickers{grants};
  RecordingEconomyAnalytics analytics;
  PlaytimeOverseer* director = nullptr;
};

using Grants = std::vector<std::string>;

TEST_F(RewardsTest, EachRewardStringIsGrantedByItsOwner) {
  struct Case {
    const char* reward;
    // The amount passed beside the string. A usable count in the string replaces it, so "bomb:2"
    // with 1 grants 2, while "coins:0" and "coins:abc" have none and pay the 40 passed in.
    int amount;
    Grants expected;
  };
  // Case and spaces around the parts do not matter for coins: "Coins : 7 " pays 7.
  // "crafting_ingredient_rare:3" with 5 ends as one boost, because crafting is unavailable and the
  // fallback brings its own count. A sticker that is owned, or unknown behind "sticker:", grants
  // nothing and logs no failure, whereas a bare "comet" does log one.
  const Case cases[] = {
      {"coins:250", 1, {"coins 250"}},
      {"coins", 40, {"coins 40"}},
      {"coins:0", 40, {"coins 40"}},
      {"coins:abc", 40, {"coins 40"}},
      {"Coins : 7 ", 1, {"coins 7"}},
      {"bomb:2", 1, {"powerup bomb 2 gift 0"}},
      {"Bomb", 3, {"powerup Bomb 3 gift 0"}},
      {"bounceVision:2", 1, {"boost bounceVision 2"}},
      {"canofwumbles", 1, {"boost canofwumbles 1"}},
      {"feather:3", 1, {"ingredient feather 3"}},
      {"stripes", 1, {"pattern stripes"}},
      // An owned pattern named bare is drawn afresh; with a count it is granted as written.
      {"dots", 1, {"pattern zigzag"}},
      {"dots:1", 1, {"pattern dots"}},
      {"pattern_unlock", 1, {"pattern zigzag"}},
      {"crafted:stripes", 1, {"craft stripes"}},
      {"moon", 1, {"sticker moon"}},
      {"sticker:moon", 1, {"sticker moon"}},
      {"sticker:star", 1, {}},
      {"sticker:comet", 1, {}},
      {"star", 1, {}},
      // The ingredient fallback carries ":1", so the token's own count is lost.
      {"crafting_ingredient:2", 1, {"boost bounceVision 1"}},
      {"crafting_ingredient_rare:3", 5, {"boost bounceVision 1"}},
      {"powerup_drop:2", 1, {"powerup bomb 2 gift 0"}},
      // A bare token counts 1, and that count replaces the amount.
      {"boost_drop", 4, {"boost bouncevision 1"}},
      {"comet", 1, {"failed, quoted"}},
      {"comet:3", 1, {"failed, quoted"}},
      {"crafted:comet", 1, {"failed, quoted"}},
      {"", 1, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(grant(c.reward, c.amount), c.expected) << "'" << c.reward << "'";
}

TEST_F(RewardsTest, IngredientTokensDrawWhileCraftingItemsAreAvailable) {
  // With crafting available the draw is a bare id, so the token's own count is kept: 2 feathers
  // here, where the fallback would have given a single boost.
  crafting.available = true;
  EXPECT_EQ(grant("crafting_ingredient:2", 1), (Grants{"ingredient feather 2"}));
  EXPECT_EQ(grant("CRAFTING_INGREDIENT_RARE", 1), (Grants{"ingredient gem 1"}));
}

TEST_F(RewardsTest, GrantsOfCraftingAndHeartsAreReportedToAnalytics) {
  // Each entry reads id, amount, balance, coin cost, source. Four grants leave two entries,
  // because the fully crafted pattern and the powerup are not reported through this event.
  grant("feather:3", 1, "star_chest", 0);
  grant("stripes", 1, "paid", 20);
  grant("crafted:stripes", 1);
  grant("bomb", 1);
  EXPECT_EQ(analytics.acquired, (std::vector<std::string>{"feather 3 13 0 star_chest", "stripes 1 1 20 paid"}));

  analytics.acquired.clear();
  // Half an hour is running before the reward adds two, so 2.5 hours remain. This direct award
  // leaves no entry of its own; the one expected below comes from the reward and keeps the hours
  // inside the id.
  hearts->awardInfiniteLives(0.5f);
  grant("infinitelives:2", 1, "rateMeReward");
  ASSERT_NE(hearts->infiniteLifeTimer(), nullptr);
  EXPECT_FLOAT_EQ(hearts->infiniteLifeTimer()->secondsRemaining(), 2.5f * 3600.0f);
  EXPECT_EQ(analytics.acquired, (std::vector<std::string>{"infinitelives:2 1 1 0 rateMeReward"}));
}

TEST_F(RewardsTest, ValidityGoesByPrefixesAndKnownIds) {
  // "sticker:comet" passes although no such sticker exists, because for that prefix the rest is
  // not looked up. A "crafted:" reward does need a known pattern, as "crafted:comet" in the second
  // list shows.
  for (const char* reward :
       {"coins", "coins:5", "sticker:comet", "powerup_drop:1", "boost_drop:2", "crafting_ingredient_rare", "bomb",
        "bomb:3", "superWumble:2", "feather:1", "stripes", "pattern_unlock", "Pattern_Unlock:2", "crafted:stripes",
        "infinitelives", "InfiniteLives", "moon"}) {
    EXPECT_TRUE(AwardPanelController::isValidRewardString(reward)) << reward;
  }
  // The prefixes compare exactly and "infinitelives" counts only whole, though the dispatcher grants
  // "Coins:5", a bare "powerup_drop" and "infinitelives:2".
  for (const char* reward : {"Coins:5", "powerup_drop", "boost_drop", "infinitelives:2", "crafted:comet",
                             "crafted:stripes:2", "comet", ""}) {
    EXPECT_FALSE(AwardPanelController::isValidRewardString(reward)) << reward;
  }
}

TEST_F(RewardsTest, AvailabilityFollowsUnlocksCraftingAndOwnedStickers) {
  struct Case {
    const char* id;
    bool available;
  };
  // "mallet" is locked, "star" is owned and the crafting tokens wait for crafting, so these are
  // unavailable. "comet" belongs to no owner and still counts as available, so this call cannot be
  // used to find unknown ids.
  for (const Case& c :
       {Case{"bomb", true}, Case{"mallet", false}, Case{"bouncevision", false}, Case{"crafting_ingredient", false},
        Case{"Pattern_Unlock", false}, Case{"moon", true}, Case{"star", false}, Case{"comet", true}}) {
    EXPECT_EQ(AwardPanelController::itemIsAvailable(c.id), c.available) << c.id;
  }
  crafting.available = true;
  // The set is given the lower-case id because the lookup lowers its argument; "BounceVision"
  // below then matches it.
  powerups.unlocked.insert("bouncevision");
  EXPECT_TRUE(AwardPanelController::itemIsAvailable("crafting_ingredient_uncommon"));
  EXPECT_TRUE(AwardPanelController::itemIsAvailable("BounceVision"));
}

TEST_F(RewardsTest, ListsExpandTheirTokensInOrderAndTheLastResortIsConfigured) {
  // A count of 0 becomes 1, so "powerup_drop:0" gives "bomb:1", and a count of 3 is kept. "dots"
  // stays as it is here, although granting it bare would draw another pattern.
  EXPECT_EQ(AwardPanelController::expandRandomDropItemsInList({"coins:5", "powerup_drop:0", "boost_drop:3", "dots"}),
            (std::vector<std::string>{"coins:5", "bomb:1", "bouncevision:3", "dots"}));
  EXPECT_EQ(AwardPanelController::lootItemOfLastResort(), "");
  configure(AwardPanelController::kLastResortKey, "coins:25");
  EXPECT_EQ(AwardPanelController::lootItemOfLastResort(), "coins:25");
}

}  // namespace
}  // namespace carom::testing
