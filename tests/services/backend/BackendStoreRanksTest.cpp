/*
 * Checks that the rank a store gives for a player's own row agrees with that player's place in the
 * top rows. The first test sends posts to the store while keeping its own record of the best ones,
 * then compares both lookups with the order it worked out. The second writes rows by raw SQL after
 * emptying score_bands, and expects correct ranks from a store opened on that file afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "services/backend/server/BackendSql.h"
#include "services/backend/server/SqlBackendStore.h"
#include "services/backend/server/SqliteConnection.h"
#include "tests/services/backend/BackendStoresFixture.h"
#include "tests/support/ScratchFolder.h"

namespace carom {
namespace {

struct RankedPost {
  std::string userId;
  std::int64_t score;
  std::int64_t posted;
};

// The rank every player should have: best score first, then who got there first, then the id.
std::vector<std::string> expectedOrder(std::vector<RankedPost> best) {
  std::sort(best.begin(), best.end(), [](const RankedPost& a, const RankedPost& b) {
    // Swapping the score operands puts higher scores first while time and id still ascend: c with
    // 64 at 1 comes before b with 64 at 2.
    return std::tie(b.score, a.posted, a.userId) < std::tie(a.score, b.posted, b.userId);
  });
  std::vector<std::string> ids;
  for (const RankedPost& post : best) ids.push_back(post.userId);
  return ids;
}

// The player's user id is the plain id, which lets the test look rows up by the same name.
void addPlayer(BackendStore& store, const std::string& id) {
  BackendLogin login;
  login.kind = "device";
  login.identityHash = "hash-" + id;
  login.newPlayer = {id, id};
  login.tokenHash = "token-" + id;
  store.logIn(login);
}

class BackendStoreRanksTest : public BackendStoresFixture {};

// Scores straddle band edges, tie within and across posts, and move up across bands.
TEST_P(BackendStoreRanksTest, OwnRowRanksMatchTheTopRowsAcrossScoreBands) {
  BackendStore& store = backend->store();
  const std::vector<RankedPost> posts = {
      {"a", 63, 1},   {"b", 64, 2},  {"c", 64, 1}, {"d", 0, 3},   {"e", 127, 4}, {"f", 128, 5},
      {"g", 5000, 6}, {"a", 200, 7}, {"d", 64, 8}, {"e", 100, 9}, {"h", 1, 10},  {"b", 64, 11},
  };
  std::vector<RankedPost> best;
  for (const RankedPost& post : posts) {
    const auto known =
        std::find_if(best.begin(), best.end(), [&](const RankedPost& b) { return b.userId == post.userId; });
    // Only a strictly higher score replaces the kept post, so b's second 64 at 11 leaves its time
    // at 2, and e's later 100 leaves its 127.
    if (known == best.end()) {
      addPlayer(store, post.userId);
      best.push_back(post);
    } else if (post.score > known->score) {
      *known = post;
    }
    store.postScore("HSL.LEVEL.1.MAP.main", post.userId, post.score, post.posted);
  }
  const std::vector<std::string> order = expectedOrder(best);
  const auto top = store.topRows("HSL.LEVEL.1.MAP.main", 100);
  ASSERT_EQ(top.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE(order[i]);
    EXPECT_EQ(top[i].userId, order[i]);
    const auto own = store.rowFor("HSL.LEVEL.1.MAP.main", order[i]);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->rank, static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(own->score, top[i].score);
  }
  EXPECT_FALSE(store.rowFor("HSL.LEVEL.2.MAP.main", "a")) << "boards keep their own rows";
}

CAROM_OVER_BOTH_STORES(BackendStoreRanksTest);

TEST(BackendStoreBandsTest, AStoreWrittenBeforeTheBandsRanksItsRowsOnceReopened) {
  ScratchFolder scratch;
  const std::filesystem::path file = scratch.path() / "backend.sqlite3";
  {
    // Opening a store first puts the tables in place for the raw connection. Both close at the end
    // of this block, before the file is reopened.
    SqlBackendStore schema(std::make_unique<SqliteConnection>(file));
    SqliteConnection raw(file);
    raw.run("DELETE FROM score_bands", {});
    for (int i = 0; i < 200; ++i) {
      const std::string id = "p" + std::to_string(i);
      raw.run(BackendSql::kAddPlayer, {id, id});
      raw.run(BackendSql::kPostScore, {std::string("HLL.MAP.main"), id, std::int64_t{i * 3}, std::int64_t{i}});
    }
  }
  SqlBackendStore store(std::make_unique<SqliteConnection>(file));
  for (int i : {0, 21, 22, 150, 199}) {
    const auto own = store.rowFor("HLL.MAP.main", "p" + std::to_string(i));
    ASSERT_TRUE(own);
    // Scores are i * 3 and all differ, so 199 - i players are ahead: p199 with 597 is first, p21
    // with 63 is 179th and p22 with 66 is 178th.
    EXPECT_EQ(own->rank, 200 - i);
  }
}

}  // namespace
}  // namespace carom
