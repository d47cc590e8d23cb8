/*
 * Checks how the durables, purchase counts and total spend of a player turn from stored text into
 * a record and back, and into the purchase history JSON. Parsing and JSON are tested on plain
 * values; the save and load test needs a booted state store.
 */
#include <gtest/gtest.h>

#include "economy/catalogue/EconomyCounts.h"
#include "engine/boot/BootCompletion.h"
#include "foundation/state/GameStateController.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

TEST(EconomyCounts, StoredTextsReadAsTheirDurablesCountsAndSpend) {
  struct Case {
    const char* stored;
    std::vector<std::string> durables;
    std::vector<std::pair<std::string, int>> counts;
    double spend;
  };
  // The text holds a number of durables and their IDs, a number of id|count pairs and the pairs,
  // then the spend. So "2,a,b,1,a|3,4.99" gives a and b, three purchases of a, and 4.99. Capitals
  // are lowered, empty IDs and x|y|z are dropped, "many" counts as 0, and a text that ends early
  // leaves the rest empty.
  const Case cases[] = {
      {"2,a,b,1,a|3,4.99", {"a", "b"}, {{"a", 3}}, 4.99},
      {"3,A,,b,0", {"a", "b"}, {}, 0.0},
      {"0,3,x|y|z,b|many,C|2", {}, {{"b", 0}, {"c", 2}}, 0.0},
      {"1,a", {"a"}, {}, 0.0},
      {"", {}, {}, 0.0},
  };
  for (const Case& c : cases) {
    const EconomyCounts counts = EconomyCounts::parse(c.stored);
    EXPECT_EQ(counts.durables, c.durables) << c.stored;
    EXPECT_EQ(counts.purchaseCounts, c.counts) << c.stored;
    EXPECT_DOUBLE_EQ(counts.totalSpendInLocalizedPrice, c.spend) << c.stored;
  }
}

TEST(EconomyCounts, WritesBackTheTextItRead) {
  TestGame test;
  auto* store = GameObject::create("GameStateController")->addComponent<GameStateController>();
  store->bootstrap(BootCompletion("GameStateController", [] {}));
  EconomyCounts::parse("2,a,b,1,a|3,4.99").save(false);
  EXPECT_EQ(GameStateController::playerStringForKey(EconomyCounts::kStateKey, ""), "2,a,b,1,a|3,4.99");
  EXPECT_EQ(EconomyCounts::load().purchaseCount("a"), 3);
}

TEST(EconomyCounts, PurchaseHistoryJsonKeepsItsKeyOrderWithoutSpaces) {
  EXPECT_EQ(EconomyCounts{}.purchaseHistoryJson(),
            R"({"DurableItems":[],"ConsumableItems":{},"TotalSpendInLocalizedPrice":0})");
  EconomyCounts counts = EconomyCounts::parse("2,wumble_no_ads,b,0,0");
  counts.countPurchase("zeta_pack", 4.99);
  counts.countPurchase("alpha_pack", 0.0);
  counts.countPurchase("zeta_pack", 1.5);
  // A negative price still counts the purchase but adds nothing to the spend: 4.99 + 0 + 1.5 stays
  // 6.49.
  counts.countPurchase("free_gift", -1.0);
  EXPECT_EQ(counts.purchaseHistoryJson(),
            R"({"DurableItems":["wumble_no_ads","b"],"ConsumableItems":{"zeta_pack":2,"alpha_pack":1,"free_gift":1},)"
            R"("TotalSpendInLocalizedPrice":6.49})");
}

}  // namespace
}  // namespace carom
