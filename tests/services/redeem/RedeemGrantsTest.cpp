/*
 * Checks how the data of a redeem answer turns into reward strings of the form "id:count", plus a
 * level and an ad-free flag. Entries are merged into one result first and only then cut into
 * batches for the reveal. The values may arrive as numbers or as text, and those that do not fit
 * are dropped without failing the rest.
 */
#include "services/redeem/RedeemGrants.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace carom {
namespace {

using nlohmann::json;
using Batches = std::vector<std::vector<std::string>>;

// The count is passed as text, so a case can also give one that is not a number.
json item(const std::string& id, const std::string& type, const std::string& count) {
  return {{"itemID", id}, {"itemType", type}, {"itemArgs", count}};
}

struct GrantCase {
  const char* name;
  json data;
  Batches rewards;
};

// Two amounts of 2147483647 add up to 4294967294, too much for 32 bits, and come out as
// 2147483647. A colon separates id from count in a reward, so "bomb:9" is refused as an id and
// "1:x" as a count. Counts of 0, -2 and 100000 are dropped as well, while a sticker ignores its
// count and comes once even for "x".
TEST(RedeemGrants, TheAnswersEntriesBecomeOneRewardListWithNothingAnAnswerCouldSmuggleIn) {
  const std::vector<GrantCase> cases = {
      {"coins of several entries add up", json::array({{{"currency", 50}}, {{"currency", "25"}}}), {{"coins:75"}}},
      {"no coins, no coin reward", json::array({{{"currency", "many"}}}), {}},
      {"coins add in 64 bits and stop at the wallet's limit",
       json::array({{{"currency", 2147483647}}, {{"currency", 2147483647}}}), {{"coins:2147483647"}}},
      {"patterns and stickers come once whatever the count",
       json::array({{{"items", {item("galaxy", "pattern", "7"), item("star", "sticker", "x")}}}}),
       {{"galaxy:1", "star:1"}}},
      {"equal ids merge", json::array({{{"items", {item("bomb", "powerup", "2"), item("bomb", "powerup", "3")}}}}),
       {{"bomb:5"}}},
      {"a count or id that spells another reward is refused",
       json::array({{{"items",
                      {item("bomb", "powerup", "1:x"), item("bomb:9", "powerup", "1"), item("mallet", "powerup", "0"),
                       item("freeze", "powerup", "-2"), item("shuffler", "powerup", "100000")}}}}),
       {}},
      {"unknown types, missing keys and non-strings are skipped",
       json::array({{{"items",
                      {item("bomb", "weapon", "1"), json{{"itemID", "bomb"}, {"itemType", "powerup"}},
                       json{{"itemID", 3}, {"itemType", "powerup"}, {"itemArgs", "1"}}, item("mallet", "boost", "1")}}}}),
       {{"mallet:1"}}},
  };
  for (const GrantCase& c : cases) {
    EXPECT_EQ(RedeemGrants::fromData(c.data).rewardBatches(), c.rewards) << c.name;
  }
}

TEST(RedeemGrants, MoreRewardsThanOneRevealShowsAreSplitSoNoneIsLost) {
  json items = json::array();
  // Distinct ids keep these from merging, so 20 items and the coins make 21 rewards.
  for (int i = 0; i < 20; ++i) items.push_back(item("item" + std::to_string(i), "ingredient", "1"));
  const Batches batches = RedeemGrants::fromData(json::array({{{"currency", 10}, {"items", items}}})).rewardBatches();
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].size(), RedeemGrants::kRewardsPerReveal);
  EXPECT_EQ(batches[0].front(), "coins:10");
  EXPECT_EQ(batches[1].size(), 21u - RedeemGrants::kRewardsPerReveal);
  // The last item added ends the second batch, so the split keeps both order and tail.
  EXPECT_EQ(batches[1].back(), "item19:1");
}

// Levels are not added up: "12" and 8 give 12. An ad-free value of 2 does not count, but the "1"
// in the second entry is enough for the whole answer.
TEST(RedeemGrants, LevelsTakeTheHighestAndAdFreeOnlyAnExactOne) {
  const RedeemGrants grants =
      RedeemGrants::fromData(json::array({{{"levels", "12"}, {"adfree", 2}}, {{"levels", 8}, {"adfree", "1"}}}));
  EXPECT_EQ(grants.levels, 12);
  EXPECT_TRUE(grants.adFree);
  EXPECT_FALSE(RedeemGrants::fromData(json::array({{{"adfree", "yes"}}})).adFree);
}

}  // namespace
}  // namespace carom
