/*
 * Checks the list helpers for random picks, shuffling, removal, sub-ranges and unique adding.
 * Besides results, the first test fixes how many random numbers each operation draws, because an
 * extra or missing draw would shift whatever is drawn later from the same seed. Empty lists and
 * positions out of range give default values or shorter results.
 */
#include "engine/collections/ListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/collections/ShuffleBag.h"
#include "tests/support/SeededDraws.h"

namespace carom {
namespace {

using carom::testing::drawsSinceInit;
using carom::testing::SeedGuard;

TEST(ListExtensionsTest, RandomOperationsDrawAsMuchAsTheyShould) {
  struct Case {
    const char* name;
    std::size_t size;
    void (*run)(std::vector<int>&);
    int draws;
  };
  // Shuffling n elements costs n - 1 draws, so five cost 4 and one costs none. Picking from a
  // single element still costs a draw although the result is certain, while an empty list returns
  // 0 without drawing.
  const Case cases[] = {
      {"pick from one", 1, [](std::vector<int>& l) { EXPECT_EQ(ListExtensions::PickRandom(l), 0); }, 1},
      {"pick from none", 0, [](std::vector<int>& l) { EXPECT_EQ(ListExtensions::PickRandom(l), 0); }, 0},
      {"shuffle five", 5, [](std::vector<int>& l) { ListExtensions::Shuffle(l); }, 4},
      {"shuffle one", 1, [](std::vector<int>& l) { ListExtensions::Shuffle(l); }, 0},
      {"pop random", 3, [](std::vector<int>& l) { ListExtensions::PopRandom(l); }, 1},
      {"pop from none", 0, [](std::vector<int>& l) { EXPECT_EQ(ListExtensions::PopRandom(l), 0); }, 0},
  };
  for (const auto& c : cases) {
    // The seed here and the one passed to drawsSinceInit must be the same, since the draws are
    // counted from that starting state.
    SeedGuard seed(99);
    std::vector<int> list(c.size);
    for (std::size_t i = 0; i < c.size; ++i) list[i] = static_cast<int>(i);
    c.run(list);
    EXPECT_EQ(drawsSinceInit(99), c.draws) << c.name;
  }
}

TEST(ListExtensionsTest, ShuffleAndPopKeepTheElements) {
  std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7};
  ListExtensions::Shuffle(list);
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  const int popped = ListExtensions::PopRandom(list);
  EXPECT_EQ(list.size(), 7u);
  // The elements are all different, so finding no match proves that the popped one was really
  // removed.
  EXPECT_EQ(std::find(list.begin(), list.end(), popped), list.end());
}

TEST(ListExtensionsTest, PopsAndSubRanges) {
  std::vector<std::string> list{"a", "b", "c", "d"};
  EXPECT_EQ(ListExtensions::PopFirst(list), "a");
  EXPECT_EQ(ListExtensions::PopLast(list), "d");
  // The list is now b, c. Position 5 is out of range, so a default string comes back and the list
  // stays as it is; position 1 then removes c.
  EXPECT_EQ(ListExtensions::Pop(list, 5), "");
  EXPECT_EQ(ListExtensions::Pop(list, 1), "c");
  EXPECT_EQ(list, (std::vector<std::string>{"b"}));
  std::vector<int> numbers{1, 2, 3, 4};
  EXPECT_EQ(ListExtensions::SubArray(numbers, 1, 2), (std::vector<int>{2, 3}));
  // The arguments are a start and a length. From position 3 only one element remains, so a length
  // of 9 is cut to 1, and a start of 7 lies past the end and gives an empty list.
  EXPECT_EQ(ListExtensions::SubArray(numbers, 3, 9), (std::vector<int>{4}));
  EXPECT_EQ(ListExtensions::SubArray(numbers, 7, 1), (std::vector<int>{}));
  EXPECT_EQ(ListExtensions::First(std::vector<int>{}), 0);
  ListExtensions::SwitchPlaces(numbers, 0, 3);
  EXPECT_EQ(numbers, (std::vector<int>{4, 2, 3, 1}));
}

TEST(ListExtensionsTest, AddIfUniqueAsksTheCollection) {
  std::vector<std::shared_ptr<int>> providers;
  const auto p = std::make_shared<int>(1);
  ListExtensions::AddIfUnique(providers, p);
  ListExtensions::AddIfUnique(providers, p);
  // This pointer leads to an equal number but is a different object, so it is added: shared
  // pointers compare by address.
  ListExtensions::AddIfUnique(providers, std::make_shared<int>(1));
  EXPECT_EQ(providers.size(), 2u);
  ShuffleBag<int> bag;
  ListExtensions::AddIfUnique(bag, 3);
  // The bag compares the numbers themselves, so the second 3 is refused.
  ListExtensions::AddIfUnique(bag, 3);
  EXPECT_EQ(bag.Count(), 1u);
}

}  // namespace
}  // namespace carom
