/*
 * Checks a list that can also be looked up by key. Records keep their list order, while a separate
 * key index ignores ASCII case. The two can differ: removing a key leaves its record in the list,
 * and sorting reorders records without breaking lookups.
 */
#include "engine/collections/MappedList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace carom {
namespace {

using Record = std::shared_ptr<std::string>;
// Each call makes a new object, so the tests compare records by identity, not by text.
Record record(const char* name) { return std::make_shared<std::string>(name); }

TEST(MappedListTest, RedefinitionMovesTheRecordToTheEnd) {
  MappedList<Record> levels(4);
  levels.Add(record("one"), "level1");
  levels.Add(record("two"), "level2");
  const auto again = record("one again");
  // The key matches level1 despite its case, so the old record leaves the front and the new one
  // goes last. The key keeps its first spelling.
  levels.Add(again, "Level1");
  ASSERT_EQ(levels.Count(), 2u);
  EXPECT_EQ(*levels[0], "two");
  EXPECT_EQ(levels.lastItem(), again);
  EXPECT_EQ(levels.itemWithKey("LEVEL1"), again);
  EXPECT_EQ(levels.keys(), (std::vector<std::string>{"level1", "level2"}));
}

TEST(MappedListTest, LookupsIgnoreAsciiCaseOnly) {
  MappedList<Record> list;
  const auto r = record("r");
  list.Add(r, "Straße");
  // Only ASCII letters are folded, so ß must match itself and is not equal to SS.
  EXPECT_TRUE(list.containsKey("STRAßE"));
  EXPECT_FALSE(list.containsKey("STRASSE"));
  EXPECT_EQ(list.itemWithKey("missing"), nullptr);
  EXPECT_EQ(list.itemWithKey(std::nullopt), nullptr);
  EXPECT_EQ(list.itemWithKey(std::string("straSSE")), nullptr);
  EXPECT_TRUE(list.Contains(r));
}

TEST(MappedListTest, RemoveDropsOnlyTheKey) {
  MappedList<Record> list;
  const auto old = record("old");
  list.Add(old, "k");
  list.remove("K");
  EXPECT_FALSE(list.containsKey("k"));
  EXPECT_TRUE(list.Contains(old));
  const auto fresh = record("fresh");
  // The key was free again, so this add replaces nothing and the old record stays, unmapped.
  list.Add(fresh, "k");
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(list[0], old);
  EXPECT_EQ(list[1], fresh);
  EXPECT_EQ(list.mappedValues(), (std::vector<Record>{fresh}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(list.lastItem(), nullptr);
}

TEST(MappedListTest, SortKeepsTheIndexAndEqualRecordsInOrder) {
  MappedList<std::pair<int, char>> list;
  list.Add({2, 'a'}, "a");
  list.Add({1, 'b'}, "b");
  list.Add({2, 'c'}, "c");
  // The two records with 2 compare equal and must stay in the order a, c.
  list.Sort([](const auto& x, const auto& y) { return x.first < y.first; });
  EXPECT_EQ(list[0].second, 'b');
  EXPECT_EQ(list[1].second, 'a');
  EXPECT_EQ(list[2].second, 'c');
  EXPECT_EQ(list.itemWithKey("c").second, 'c');
}

}  // namespace
}  // namespace carom
