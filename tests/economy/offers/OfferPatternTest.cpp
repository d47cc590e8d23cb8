/*
 * Tests which crafting pattern stands for a bundle, read from the bundle's reward string against a
 * small fake of the crafting data.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "economy/catalogue/EconomyItem.h"
#include "economy/crafting/CraftingRewards.h"
#include "economy/offers/OfferNeighbours.h"
#include "economy/offers/OfferPattern.h"

namespace carom {
namespace {

// Crafting with the patterns p1 (rare), p2 and p3 (both sold only in offers) and the ingredient i1.
class KnownPatterns : public CraftingRewards, public OfferNeighbours {
 public:
  // Both bases have an `install`, so each call names its own; the one object then answers for both
  // services while it lives.
  SlotHandle crafting{CraftingRewards::install(*this)};
  SlotHandle offers{OfferNeighbours::install(*this)};
  bool isPattern(std::string_view id) override { return id == "p1" || id == "p2" || id == "p3"; }
  bool isIngredient(std::string_view id) override { return id == "i1"; }
  CraftingRarity patternRarity(std::string_view id) override {
    return id == "p1" ? CraftingRarity::rare : CraftingRarity::iapUnlock;
  }
};

TEST(OfferPattern, TheBundlesPatternIsItsFirstOfferOnlyOneElseTheLastFound) {
  KnownPatterns crafting;
  struct Case {
    const char* rewards;
    std::optional<std::string> pattern;
  };
  // In "crafted:p2 crafted:p1" the offer-only p2 wins although p1 comes later, and of p3 and p2
  // the first wins. "p1:1" gives none because only a "crafted:" reward counts as a pattern here.
  const Case cases[] = {
      {"i1:2 crafted:p1", "p1"},
      {"crafted:p1 crafted:p2", "p2"},
      {"crafted:p2 crafted:p1", "p2"},
      {"crafted:p3 crafted:p2", "p3"},
      {"crafted:nope bomb:2", std::nullopt},
      {"p1:1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rewards);
    EconomyItem item;
    item.itemID = "wumble_pattern_purchase_test";
    item.nonCoinRewards = c.rewards;
    EXPECT_EQ(findOfferPattern(item), c.pattern);
  }
}

}  // namespace
}  // namespace carom
