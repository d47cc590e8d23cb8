/*
 * Tests the string-keyed loot table from its weights up to its random draws. Points are turned
 * into chances, a walk over those chances maps a random number to an entry, and plain draws and
 * bag draws use slightly different walks. Seeded generators let the tests predict picks and count
 * random values. Entries can be shared between tables, so a change in one table can alter the
 * chances seen by another.
 */
#include "engine/loot/LootDropTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/loot/LootWalk.h"
#include "tests/support/SeededDraws.h"

namespace carom {
namespace {

using carom::testing::drawsSinceInit;
using carom::testing::SeedGuard;

// Entries keep the order given here, which matters because walks and printed tables follow it.
LootDropTable table(std::initializer_list<std::pair<const char*, int>> entries) {
  LootDropTable t;
  for (const auto& [key, points] : entries) t.addEntry(key, points);
  return t;
}

// Stands in for a pointer to a table entry: operator-> returns the object's own address, so the
// walks can call chance() on it in the same way.
struct FixedChance {
  float value;
  float chance() const { return value; }
  const FixedChance* operator->() const { return this; }
};

// The two walks differ only at equality; both fall back to the last entry.
TEST(LootDropTableTest, PlainAndBagWalksCompareDifferently) {
  struct Case {
    std::vector<float> chances;
    float r;
    std::size_t plain, bag;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // At r = 0.25 the running sum after the first entry is also 0.25. The plain walk stops when r is
  // at most the sum and picks 0; the bag walk needs r strictly below it and moves on to 1. NaN
  // fails both comparisons, so the walk runs to the last entry.
  const Case cases[] = {
      {{0.25f, 0.75f}, 0.0f, 0, 0},
      {{0.25f, 0.75f}, 0.25f, 0, 1},
      {{0.25f, 0.75f}, 0.2500001f, 1, 1},
      {{0.25f, 0.75f}, 1.0f, 1, 1},
      {{0.25f, 0.25f, 0.25f}, 0.9f, 2, 2},  // sums short of 1
      {{0.0f, 0.5f, 0.5f}, 0.0f, 0, 1},     // a zero chance still wins a plain draw at r = 0
      {{nan, nan}, 0.1f, 1, 1},
  };
  for (const auto& c : cases) {
    std::vector<FixedChance> entries;
    for (float chance : c.chances) entries.push_back({chance});
    EXPECT_EQ(LootWalk::plainPick(entries, c.r), c.plain) << c.r;
    EXPECT_EQ(LootWalk::bagPick(entries, c.r), c.bag) << c.r;
  }
}

TEST(LootDropTableTest, ChancesAreSharesOfTheTotal) {
  auto t = table({{"a", 1}, {"b", 3}});
  EXPECT_EQ(t.totalPoints(), 4);
  EXPECT_EQ(t.entries()[0]->chance(), 0.25f);
  EXPECT_EQ(t.entries()[1]->chance(), 0.75f);
  EXPECT_EQ(t.ToString(), "[\"a\":1,\"b\":3]");
  EXPECT_EQ(t.weightForEntry("B"), 3);
  EXPECT_EQ(t.weightForEntry("c"), 0);
  // The total goes from 4 to 3 + 5 = 8, so the first chance becomes 5 / 8 = 0.625. The key is
  // found despite its case.
  t.updateEntry("A", 5);
  EXPECT_EQ(t.totalPoints(), 8);
  EXPECT_EQ(t.entries()[0]->chance(), 0.625f);
  // Updating a key that is not there adds it at the end.
  t.updateEntry("c", 2);
  EXPECT_EQ(t.ToString(), "[\"a\":5,\"b\":3,\"c\":2]");
}

// Seeded plain draws agree with the walk over the same fractions, also after another table that
// shares the entries rewrote their chances.
TEST(LootDropTableTest, PlainDrawsFollowTheCurrentChances) {
  SeedGuard seed(404);
  // Shares the seed with the table's generator. It must be advanced once for each value the tables
  // use, or the predictions drift apart.
  PRNG reference(false, 404);
  auto shared = table({{"x", 1}, {"y", 1}, {"w", 2}});
  auto expectDraws = [&](int n) {
    for (int i = 0; i < n; ++i) {
      const auto expected = shared.entries()[LootWalk::plainPick(shared.entries(), reference.value())]->lootKey;
      ASSERT_EQ(shared.dropLoot(false), expected);
    }
  };
  expectDraws(20);
  LootDropTable wider;
  // Shares the entry objects with the first table. With "z" the total is 1 + 1 + 2 + 12 = 16, so
  // "x" drops to 1 / 16 = 0.0625 in both tables. The chances left in the first table sum to 0.25,
  // and larger random numbers fall to its last entry, "w".
  wider.addEntries(&shared, false);
  wider.addEntry("z", 12);
  EXPECT_EQ(shared.entries()[0]->chance(), 0.0625f) << "written through the other table";
  expectDraws(40);
  // A bag of four entries uses one random value, which the next line also skips in the reference.
  wider.dropLootFromBag();
  reference.Next();
  expectDraws(40);
}

TEST(LootDropTableTest, RepickDrawsOnceMoreOnARepeat) {
  struct Case {
    bool repick;
    int drawsForThree;
  };
  // Without repick three drops take 3 draws. With it the second and third each repeat "a" and draw
  // again: 1 + 2 + 2 = 5.
  for (const auto c : {Case{false, 3}, Case{true, 5}}) {
    SeedGuard seed(8);
    auto single = table({{"a", 1}});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(single.dropLoot(c.repick), "a");
    EXPECT_EQ(drawsSinceInit(8), c.drawsForThree) << c.repick;
  }
  SeedGuard seed(8);
  auto t = table({{"a", 1}});
  t.dropLoot(true);
  // Here resetting the bag also forgets the last pick, unlike in the generic table.
  t.resetBag();
  EXPECT_FALSE(t.lastPick().has_value());
  t.dropLoot(true);
  EXPECT_EQ(drawsSinceInit(8), 2) << "no repick after the last pick was forgotten";
}

TEST(LootDropTableTest, BagHandsOutEachEntryOncePerPass) {
  SeedGuard seed(55);
  auto t = table({{"a", 1}, {"b", 5}, {"c", 10}});
  for (int pass = 0; pass < 3; ++pass) {
    std::multiset<std::string> keys;
    for (int i = 0; i < 3; ++i) keys.insert(t.dropLootFromBag());
    EXPECT_EQ(keys, (std::multiset<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(t.bagIsEmpty());
  }
  // Three entries cost 2 draws a pass, since the last one left needs no choice: 3 * 2 = 6.
  EXPECT_EQ(drawsSinceInit(55), 6) << "the last entry of a pass takes no draw";
  EXPECT_TRUE(t.tableIsDirty());
}

TEST(LootDropTableTest, BagOfOneAndEmptyTablesTakeNoDraw) {
  SeedGuard seed(3);
  auto one = table({{"only", 4}});
  LootDropTable empty;
  EXPECT_EQ(one.dropLootFromBag(), "only");
  EXPECT_EQ(one.dropLootFromBag(), "only");
  EXPECT_EQ(empty.dropLoot(true), "");
  EXPECT_EQ(empty.dropLootFromBag(), "");
  EXPECT_EQ(drawsSinceInit(3), 0);
}

TEST(LootDropTableTest, BagRemovalsAndDuplicateKeys) {
  auto t = table({{"a", 1}, {"b", 1}, {"a", 1}});
  t.resetBag();
  EXPECT_EQ(t.remainingBagEntries(), (std::vector<std::string>{"a", "b", "a"}));
  // Removal by key takes out all duplicates, and only from the bag.
  t.removeEntriesFromBag({"a"});
  EXPECT_EQ(t.remainingBagEntries(), (std::vector<std::string>{"b"}));
  EXPECT_EQ(t.Count(), 3u) << "the table keeps its entries";
  // This empties the bag, so the next three draws form a full new pass with both "a" entries back.
  EXPECT_EQ(t.dropLootFromBag(), "b");
  std::multiset<std::string> pass;
  for (int i = 0; i < 3; ++i) pass.insert(t.dropLootFromBag());
  EXPECT_EQ(pass.count("a"), 2u);
}

TEST(LootDropTableTest, RemovingEntriesRebalancesTheRest) {
  auto t = table({{"a", 1}, {"b", 1}, {"c", 2}});
  // "A" leaves "a" in place, although updateEntry and weightForEntry ignore case.
  t.removeEntriesFromTable({"c", "A"});  // exact matches only
  EXPECT_EQ(t.totalPoints(), 2);
  EXPECT_EQ(t.Count(), 2u);
  t.dropLoot(false);
  EXPECT_EQ(t.entries()[0]->chance() + t.entries()[1]->chance(), 1.0f);
  t.removeEntriesFromTable({"a", "b"});
  EXPECT_EQ(t.Count(), 0u);
  EXPECT_EQ(t.dropLoot(false), "");
}

TEST(LootDropTableTest, ZeroChancesAndZeroTotals) {
  auto t = table({{"a", 1}, {"zero", 0}, {"b", 1}});
  EXPECT_EQ(t.allEntries(true), (std::vector<std::string>{"a", "zero", "b"}));
  // Passing true leaves out entries with a chance of zero until the table is next changed.
  t.recalculatePercentages(true);
  EXPECT_EQ(t.allEntries(true), (std::vector<std::string>{"a", "b"}));
  t.updateEntry("b", 2);
  EXPECT_EQ(t.allEntries(false).size(), 3u) << "the next change brings zero chances back";

  // 0 / 0 makes the chances NaN, so both walks end at the last entry, "q". A total of zero counts
  // as empty here even though entries exist and can still be drawn.
  auto nothing = table({{"p", 0}, {"q", 0}});
  EXPECT_TRUE(std::isnan(nothing.entries()[0]->chance()));
  EXPECT_TRUE(nothing.tableIsEmpty());
  EXPECT_EQ(nothing.dropLoot(false), "q");
  EXPECT_EQ(nothing.dropLootFromBag(), "q");
  EXPECT_FALSE(t.tableIsEmpty());
}

// Level data draws the same tables under a seed many times: the weights must come out right.
TEST(LootDropTableTest, DrawFrequenciesFollowTheWeights) {
  SeedGuard seed(1234);
  auto t = table({{"a", 1}, {"b", 2}, {"c", 7}});
  std::map<std::string, int> counts;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) ++counts[t.dropLoot(false)];
  const double expected[] = {0.1, 0.2, 0.7};
  // Sums (count - expected)² / expected over the three keys, with expected counts of 2000, 4000
  // and 14000. The fixed seed makes the result the same on each run.
  double chiSquared = 0;
  int i = 0;
  for (const char* key : {"a", "b", "c"}) {
    const double e = expected[i++] * draws;
    chiSquared += (counts[key] - e) * (counts[key] - e) / e;
  }
  EXPECT_LT(chiSquared, 13.8) << "p = 0.001 with two degrees of freedom";
}

}  // namespace
}  // namespace carom
