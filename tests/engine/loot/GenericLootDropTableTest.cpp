/*
 * Exercises the generic loot table with shared pointers to strings as entries, where a null
 * pointer stands for no loot. Seeded generators make the draws repeatable, and the tests compare
 * both the picks and the number of random values used. That number matters because an extra draw
 * would shift the results of later draws from the same generator.
 */
#include "engine/loot/GenericLootDropTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "tests/support/SeededDraws.h"

namespace carom {
namespace {

using Row = std::shared_ptr<std::string>;
using carom::testing::drawsSinceInit;
using carom::testing::SeedGuard;

TEST(GenericLootDropTableTest, EmptyTablesGiveNoneWithoutADraw) {
  SeedGuard seed(6);
  GenericLootDropTable<Row> table;
  table.addEntry(std::make_shared<std::string>("row"), 3);
  table.clear();
  EXPECT_TRUE(table.tableIsEmpty());
  EXPECT_EQ(table.totalPoints(), 0);
  EXPECT_EQ(table.dropLoot(true), nullptr);
  EXPECT_EQ(table.dropLootFromBag(), nullptr);
  EXPECT_EQ(drawsSinceInit(6), 0);
}

TEST(GenericLootDropTableTest, ZeroPointsAreNotEmpty) {
  GenericLootDropTable<Row> table;
  const auto row = std::make_shared<std::string>("row");
  // The total is 0 here, yet the table holds a row and must hand it out.
  table.addEntry(row, 0);
  EXPECT_FALSE(table.tableIsEmpty());
  EXPECT_EQ(table.dropLoot(false), row);
}

// The repick rule compares identities: equal but distinct objects are different picks, and a
// none pick repeats the initial none last pick.
TEST(GenericLootDropTableTest, RepickComparesIdentity) {
  struct Case {
    Row first, second;
    int drawsForFour;
  };
  const auto a = std::make_shared<std::string>("same");
  // -1 skips the fixed count where it depends on the picks. With two null rows, four drops cost 2
  // draws apiece, 8 in all.
  const Case cases[] = {
      {a, std::make_shared<std::string>("same"), -1},
      {nullptr, nullptr, 8},  // every pick repeats none
  };
  for (const auto& c : cases) {
    SeedGuard seed(17);
    // Has the same seed as the table's generator, so the loop below can predict picks by drawing
    // in step with it.
    PRNG reference(false, 17);
    GenericLootDropTable<Row> table;
    table.addEntry(c.first, 1);
    table.addEntry(c.second, 1);
    Row last;
    int expectedDraws = 0;
    for (int i = 0; i < 4; ++i) {
      auto pick = reference.value() <= 0.5f ? c.first : c.second;
      ++expectedDraws;
      // last starts as null, so a null first pick already counts as a repeat. The second pick
      // stands even if it repeats again.
      if (pick == last) {
        pick = reference.value() <= 0.5f ? c.first : c.second;
        ++expectedDraws;
      }
      last = pick;
      EXPECT_EQ(table.dropLoot(true), pick);
    }
    if (c.drawsForFour >= 0) {
      EXPECT_EQ(expectedDraws, c.drawsForFour);
    }
    EXPECT_EQ(drawsSinceInit(17), expectedDraws);
  }
}

TEST(GenericLootDropTableTest, BagAndResetKeepTheLastPick) {
  GenericLootDropTable<Row> table;
  const auto x = std::make_shared<std::string>("x");
  const auto y = std::make_shared<std::string>("y");
  table.addEntry(x, 1);
  table.addEntry(y, 3);
  table.dropLoot(false);
  const auto last = table.lastPick();
  table.resetBag();
  EXPECT_EQ(table.lastPick(), last);
  // With x gone the bag holds only y. Drawing y empties it, so the next two draws come from a
  // refilled bag and yield both rows in either order.
  table.removeEntriesFromBag({x});
  EXPECT_EQ(table.remainingBagEntries(), (std::vector<Row>{y}));
  EXPECT_EQ(table.dropLootFromBag(), y);
  const std::set<Row> pass{table.dropLootFromBag(), table.dropLootFromBag()};
  EXPECT_EQ(pass, (std::set<Row>{x, y}));
  EXPECT_EQ(table.allEntries(), (std::vector<Row>{x, y}));
}

}  // namespace
}  // namespace carom
