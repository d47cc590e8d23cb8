/*
 * Pins the tables and rules that describe block kinds and treasures: names to values and back, the
 * yes-or-no questions about a kind, what may be held inside what, and which crate carries which
 * treasure. The functions under test are static and take values, so the tests need no board.
 * Logging is the one shared state, raised and captured only in the tests that look at it.
 */
#include <gtest/gtest.h>

#include <unordered_map>

#include "engine/logging/KDebug.h"
#include "levels/kinds/BlockKinds.h"
#include "levels/kinds/BlockTreasure.h"
#include "levels/rows/BlockMeta.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

// Raises the global log level for one scope. The destructor sets it to None and doesn't restore an
// earlier level, so these should not be nested.
struct KDebugOn {
  KDebugOn() { KDebug::SetLogLevel(KDebug::LogLevel::All); }
  ~KDebugOn() { KDebug::SetLogLevel(KDebug::LogLevel::None); }
};

TEST(BlockKindsTest, NamesParseExactlyAndLogOnlyWhenAsked) {
  KDebugOn on;
  Log::Capture log;
  // Level data spells names entirely in lower case, while memberName gives the mixed-case form:
  // "sinkhole" and "sinkHole" are the same kind.
  EXPECT_EQ(BlockKinds::fastParseBlockType("sinkhole", BlockType::none, true), BlockType::sinkHole);
  EXPECT_EQ(BlockKinds::fastParseBlockType("sinkholeexit", BlockType::none, true), BlockType::sinkHoleExit);
  EXPECT_EQ(BlockKinds::fastParseBlockType("goldballcrate", BlockType::none, true), BlockType::goldBallCrate);
  EXPECT_EQ(BlockKinds::memberName(BlockType::sinkHole), "sinkHole");
  EXPECT_EQ(BlockKinds::levelDataName(BlockType::armouredSquareTwoSides), "armouredsquaretwosides");
  // Asking for logging adds nothing when the name is found.
  EXPECT_TRUE(log.entries().empty());

  // Matching is case-sensitive, so the capital S makes this a miss. The fallback is angle, so that
  // a hit on square couldn't be mistaken for it.
  EXPECT_EQ(BlockKinds::fastParseBlockType("Square", BlockType::angle, false), BlockType::angle);
  EXPECT_TRUE(log.entries().empty());
  EXPECT_EQ(BlockKinds::fastParseBlockType("Square", BlockType::angle, true), BlockType::angle);
  EXPECT_TRUE(log.contains("[BlockController] fastParseBlockType failed to parse the raw string 'Square'"));
}

TEST(BlockKindsTest, NoTextAtAllIsAMissLikeAnyOther) {
  KDebugOn on;
  Log::Capture log;
  // A null pointer takes the same path as an unknown name: the fallback comes back, and the log
  // shows empty quotes for the text.
  const char* missing = nullptr;
  EXPECT_EQ(BlockKinds::fastParseBlockType(missing, BlockType::angle, false), BlockType::angle);
  EXPECT_TRUE(log.entries().empty());
  EXPECT_EQ(BlockKinds::fastParseBlockType(missing, BlockType::angle, true), BlockType::angle);
  EXPECT_TRUE(log.contains("[BlockController] fastParseBlockType failed to parse the raw string ''"));
  // The two treasure calls use different fallbacks, so a fixed answer for missing text could not
  // pass both.
  EXPECT_EQ(BlockTreasure::fastParseBlockTreasure(missing, BlockTreasureType::key), BlockTreasureType::key);
  EXPECT_EQ(BlockTreasure::fastParseBlockTreasure("", BlockTreasureType::gem), BlockTreasureType::gem);
}

TEST(BlockKindsTest, EveryNamedKindReadsBackFromItsLevelDataName) {
  // Adding or removing a named kind means changing this count too.
  EXPECT_EQ(BlockKinds::blockTypeMap().size(), 47u);
  for (const auto& [name, type] : BlockKinds::blockTypeMap()) {
    // This also rules out two names for one kind in the map, because levelDataName can return just
    // one of them.
    EXPECT_EQ(BlockKinds::levelDataName(type), name);
  }
}

TEST(BlockKindsTest, PredicatesSingleOutTheirKinds) {
  struct Case {
    BlockType type;
    bool solid, squashes, polymorphSecondary;
  };
  // The predicates answer yes unless a kind is singled out, which is why none and the kinds given
  // as 20 and 34 get true throughout. The answers are independent: a gem isn't solid yet can
  // squash, a ballCrate does neither but suits a polymorph, and a painting is refused only there.
  const Case cases[] = {
      {BlockType::none, true, true, true},
      {BlockType::square, true, true, true},
      {BlockType::gem, false, true, true},
      {BlockType::ballCrate, false, false, true},
      {BlockType::sinkHoleExit, false, false, false},
      {BlockType::painting, true, true, false},
      {static_cast<BlockType>(20), true, true, true},
      {static_cast<BlockType>(34), true, true, true},
  };
  for (const auto& c : cases) {
    // Traced by number, which also works for the kinds given without a name.
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(BlockKinds::blockTypeIsSolid(c.type), c.solid);
    EXPECT_EQ(BlockKinds::blockTypeCanSquashPlayer(c.type), c.squashes);
    EXPECT_EQ(BlockKinds::blockTypeIsAllowedForPolymorph(c.type), c.polymorphSecondary);
  }
  EXPECT_TRUE(BlockKinds::isBoomBlock(BlockType::bombVertical));
  EXPECT_FALSE(BlockKinds::isBoomBlock(BlockType::rareDropCrate));
  EXPECT_TRUE(BlockKinds::isArmorBlock(BlockType::unbreakable));
  EXPECT_TRUE(BlockKinds::isMovingBlock(BlockType::hermit));
  EXPECT_TRUE(BlockKinds::blockTypeCanHaveSecondaryBlock(BlockType::knock));
  EXPECT_FALSE(BlockKinds::blockTypeCanHaveSecondaryBlock(BlockType::square));
}

TEST(BlockKindsTest, SecondarySetupsFollowTheMainKind) {
  struct Case {
    BlockType main, candidate;
    bool allowed;
  };
  // The main kind has to be able to hold something, and the candidate has to be acceptable to it.
  // A square holds nothing, jelly and knock refuse their own kind, and a hermit takes a sinkHole
  // but not a sinkHoleExit.
  const Case cases[] = {
      {BlockType::square, BlockType::square, false},  {BlockType::jelly, BlockType::square, true},
      {BlockType::jelly, BlockType::jelly, false},    {BlockType::knock, BlockType::knock, false},
      {BlockType::knock, BlockType::jelly, true},     {BlockType::polymorph, BlockType::hermit, false},
      {BlockType::hermit, BlockType::sinkHole, true}, {BlockType::hermit, BlockType::sinkHoleExit, false},
  };
  for (const auto& c : cases) {
    BlockMeta meta;
    meta.blockType = c.main;
    meta.blockTypeSecondary = c.candidate;
    EXPECT_EQ(BlockKinds::isAllowedSecondarySetup(meta), c.allowed)
        << BlockKinds::memberName(c.main) << " holding " << BlockKinds::memberName(c.candidate);
  }
}

TEST(BlockKindsTest, TreasuresParseAndNameTheirCarriers) {
  // Two names lead to ball_gold, so parsing a name and writing it out again need not give the same
  // text.
  EXPECT_EQ(BlockTreasure::fastParseBlockTreasure("ball_sharp", BlockTreasureType::none), BlockTreasureType::ball_gold);
  EXPECT_EQ(BlockTreasure::fastParseBlockTreasure("ball_gold", BlockTreasureType::none), BlockTreasureType::ball_gold);
  EXPECT_EQ(BlockTreasure::fastParseBlockTreasure("telescope", BlockTreasureType::key), BlockTreasureType::key);
  EXPECT_EQ(BlockTreasure::blockForTreasure(BlockTreasureType::ball_gold), BlockType::goldBallCrate);
  EXPECT_EQ(BlockTreasure::blockForTreasure(BlockTreasureType::megaScope), BlockType::giftCrate);
  EXPECT_EQ(BlockTreasure::blockForTreasure(BlockTreasureType::key), BlockType::rareDropCrate);
  // Values with no carrier, including the negative one, have to give none and not some default
  // crate.
  for (const int value : {0, 4, 5, 11, 20, -1, 23}) {
    EXPECT_EQ(BlockTreasure::blockForTreasure(static_cast<BlockTreasureType>(value)), BlockType::none) << value;
  }
  EXPECT_EQ(BlockTreasure::levelDataName(BlockTreasureType::megaScope), "megascope");
}

TEST(BlockKindsTest, TheComparerKeysMapsByValue) {
  // One comparer type serves as both hash and equality, hence the same object passed twice. The 8
  // is the initial bucket count.
  std::unordered_map<BlockType, int, BlockTypeComparer, BlockTypeComparer> counts(
      8, BlockKinds::BlockTypeDictionaryComparer, BlockKinds::BlockTypeDictionaryComparer);
  counts[BlockType::hermit] = 1;
  // 56 is hermit's own value, so this adds to the entry made above: one key, with a count of 2.
  counts[static_cast<BlockType>(56)] += 1;
  EXPECT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[BlockType::hermit], 2);
  EXPECT_EQ(BlockKinds::BlockTypeDictionaryComparer.GetHashCode(BlockType::hermit), 56);
}

}  // namespace
}  // namespace carom
