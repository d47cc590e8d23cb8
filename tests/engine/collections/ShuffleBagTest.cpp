/*
 * Checks that a shuffle bag deals its items in passes, with each item once per pass, and that a
 * pass costs a fixed number of random draws. Tests that count draws seed the generator first and
 * pass the same seed to the counter. The rest hold whatever the generator yields, so they set no
 * seed.
 */
#include "engine/collections/ShuffleBag.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "tests/support/SeededDraws.h"

namespace carom {
namespace {

using carom::testing::drawsSinceInit;
using carom::testing::SeedGuard;

TEST(ShuffleBagTest, EmptyAndSingleBagsNeverDraw) {
  SeedGuard seed(11);
  ShuffleBag<int> numbers;
  ShuffleBag<std::shared_ptr<std::string>> references;
  ShuffleBag<std::string> one{"only"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(numbers.Next(), 0);
    EXPECT_EQ(references.Next(), nullptr);
    EXPECT_EQ(one.Next(), "only");
  }
  // With no item or just one there is no choice to make, so twelve calls leave the generator
  // untouched.
  EXPECT_EQ(drawsSinceInit(11), 0);
}

TEST(ShuffleBagTest, TwoItemsAlternateTheirPasses) {
  ShuffleBag<std::string> bag{"a", "b"};
  std::string handedOut;
  for (int i = 0; i < 6; ++i) handedOut += bag.Next();
  // Read as the passes ab, ba, ab: a pass may not open with the item that opened the one before,
  // which leaves two items a single possible order.
  EXPECT_EQ(handedOut, "abbaab");
}

TEST(ShuffleBagTest, EachPassHandsOutEveryItemOnceWithCountMinusOneDraws) {
  SeedGuard seed(2024);
  ShuffleBag<int> bag;
  for (int i = 1; i <= 3; ++i) bag.Add(i);
  std::set<int> pass{bag.Next(), bag.Next(), bag.Next()};
  EXPECT_EQ(pass, (std::set<int>{1, 2, 3}));
  // Three items cost two draws, because the last one left needs no choice.
  EXPECT_EQ(drawsSinceInit(2024), 2);
}

TEST(ShuffleBagTest, ConsecutivePassesStartWithDifferentItems) {
  ShuffleBag<int> bag{1, 2, 3, 4};
  int previousFirst = bag.Next();
  // Finishes the first pass, so that each turn of the loop below starts exactly on a pass
  // boundary.
  for (int i = 0; i < 3; ++i) bag.Next();
  for (int pass = 0; pass < 200; ++pass) {
    std::set<int> seen;
    const int first = bag.Next();
    seen.insert(first);
    for (int i = 0; i < 3; ++i) seen.insert(bag.Next());
    ASSERT_NE(first, previousFirst);
    ASSERT_EQ(seen.size(), 4u);
    previousFirst = first;
  }
}

TEST(ShuffleBagTest, RemovalsLeaveTheCursorBehindSafely) {
  ShuffleBag<int> bag{1, 2, 3, 4, 5};
  bag.RemoveAt(4);
  bag.RemoveAt(3);
  EXPECT_TRUE(bag.Remove(3));
  EXPECT_FALSE(bag.Remove(9));
  std::set<int> pass{bag.Next(), bag.Next()};
  EXPECT_EQ(pass, (std::set<int>{1, 2}));
  bag.Clear();
  EXPECT_EQ(bag.Next(), 0);
  bag.Add(7);
  EXPECT_EQ(bag.Next(), 7);
}

TEST(ShuffleBagTest, ResetBagRestoresTheOrderOfAdding) {
  ShuffleBag<int> bag{1, 2, 3};
  bag.Next();
  bag.Insert(0, 9);
  EXPECT_EQ(bag.Count(), 4u);
  EXPECT_EQ(bag[0], 9);
  bag.resetBag();
  // Insert put 9 at the front of the current order, but it was added last, so the reset lists it
  // last.
  EXPECT_EQ(bag.ToString(), "[\"1\",\"2\",\"3\",\"9\"]");
  EXPECT_EQ(bag.cursor(), 3);
  EXPECT_EQ(ShuffleBag<int>({1, 2}).ToString(), "[\"1\",\"2\"]");
}

}  // namespace
}  // namespace carom
