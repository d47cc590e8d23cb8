/*
 * Checks two sets of level rules without running a game: how many solid blocks the blocks to come
 * add up to, and when a continue may be bought and at what price. The tally is fed hand-built
 * blocks. The offer is a plain object whose fields each test fills in before asking about a level,
 * a map and the number of continues already used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/logging/KDebug.h"
#include "platform/log/Log.h"
#include "playfield/director/ContinueOffer.h"
#include "playfield/director/ObjectiveTally.h"
#include "tests/support/board/ModelBlock.h"

namespace carom::testing {
namespace {

TEST(ObjectiveTallyTest, HeldSolidBlocksCountOnceMore) {
  std::vector<std::unique_ptr<ModelBlock>> blocks;
  auto add = [&blocks](BlockType type, BlockType inner, int count) {
    for (int i = 0; i < count; ++i) {
      blocks.push_back(std::make_unique<ModelBlock>());
      blocks.back()->setBlockType(type, inner);
    }
  };
  add(BlockType::jelly, BlockType::square, 2);
  add(BlockType::square, BlockType::none, 10);
  add(BlockType::hermit, BlockType::gem, 1);
  add(BlockType::gem, BlockType::none, 3);
  std::vector<PooledBlock*> toCome;
  // The list only borrows the blocks; the vector above owns them and outlives the call. The three
  // plain gems add nothing to the total.
  for (const auto& block : blocks) toCome.push_back(block.get());
  // Two jellies holding squares and ten squares make 14; the hermit holding a gem counts once.
  EXPECT_EQ(ObjectiveTally::clearAllTotal(toCome), 15);
}

TEST(ContinueOfferTest, CostsStepUpAndRunOut) {
  struct Case {
    int used;
    bool unlimited;
    bool allowed;
    std::optional<int> cost;
  };
  ContinueOffer offer;
  offer.costs = ContinueOffer::parseCosts("10|20| 30");
  ASSERT_EQ(offer.costs, (std::vector<int>{10, 20, 30}));
  EXPECT_TRUE(ContinueOffer::parseCosts("").empty());
  // The number used picks the price: 0 gives 10 and 2 gives 30. At 3 the list is used up, so the
  // offer is refused unless continues are unlimited, yet the price still reads as the last one,
  // 30.
  for (const Case& c : {Case{0, false, true, 10}, Case{2, false, true, 30}, Case{3, false, false, 30},
                        Case{3, true, true, 30}, Case{7, true, true, 30}}) {
    SCOPED_TRACE(c.used);
    offer.unlimited = c.unlimited;
    EXPECT_EQ(offer.isAllowed(1, "main", c.used), c.allowed);
    EXPECT_EQ(offer.costFor(c.used), c.cost);
  }
}

TEST(ContinueOfferTest, EarlyMainMapLevelsOfferNone) {
  ContinueOffer offer;
  offer.costs = {10};
  // Levels below 5 are refused on the main map and for a map without a name; 5 itself is allowed,
  // and another map ignores the limit.
  offer.availableAtLevel = 5;
  EXPECT_FALSE(offer.isAllowed(4, "main", 0));
  EXPECT_FALSE(offer.isAllowed(4, "", 0));
  EXPECT_TRUE(offer.isAllowed(5, "main", 0));
  EXPECT_TRUE(offer.isAllowed(4, "halloween", 0));
}

TEST(ContinueOfferTest, UnlimitedWithoutCostsOffersNoneAndSaysSo) {
  // Raised so that the message is logged, and set back to None at the end because the setting
  // outlives this test.
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  Log::Capture log;
  ContinueOffer offer;
  offer.unlimited = true;
  EXPECT_FALSE(offer.isAllowed(10, "main", 0));
  EXPECT_EQ(offer.costFor(0), std::nullopt);
  EXPECT_TRUE(log.contains("\"continue costs\" is empty"));
  KDebug::SetLogLevel(KDebug::LogLevel::None);
}

}  // namespace
}  // namespace carom::testing
