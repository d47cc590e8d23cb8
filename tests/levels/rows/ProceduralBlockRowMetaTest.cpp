/*
 * Drives the row registry with tab-separated command lines sent through the shared command
 * dispatcher, then checks the tables, level rows and blocks it gives back. The fixture registers
 * the registry's commands before a test and clears them after it, so what a test defines through
 * run() lands in that test's own registry. Level rows name their count, position and block tables
 * by id, which is why definitions come first, lookups next and drawing last. Tests that depend on
 * random draws seed the generator, and failed lookups are recognised by the text they leave in the
 * captured log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/commands/CommandDispatch.h"
#include "engine/logging/KDebug.h"
#include "levels/rows/ProceduralBlockRowMeta.h"
#include "platform/log/Log.h"
#include "tests/support/SeededDraws.h"

namespace carom {
namespace {

using carom::testing::SeedGuard;

// A registry with its commands registered; the commands go with it.
class ProceduralBlockRowMetaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Several tests look for exact complaint texts in the capture, so logging is opened before any
    // command runs.
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    // The dispatcher outlives a single test, so leftover commands are dropped before this registry
    // adds its own.
    CommandDispatch::dispatcher().clearCommandRegistry();
    registry.bootstrap();
  }
  void TearDown() override {
    // The fixture's members are destroyed after TearDown, so the commands go while the registry
    // behind them still exists.
    CommandDispatch::dispatcher().clearCommandRegistry();
    KDebug::SetLogLevel(KDebug::LogLevel::None);
  }
  void run(const std::string& lines) { CommandDispatch::dispatcher().splitAndExecute(lines); }

  ProceduralBlockRowMeta registry;
  Log::Capture log;
};

TEST_F(ProceduralBlockRowMetaTest, TheTwelveCommandsAreRegistered) {
  for (const char* name : {"defineblockcount", "defineblockpositions", "defineblockset", "definespecificrow",
                           "definelevelrow", "clearlevelset", "_dbc", "_dbp", "_dbsv1", "_dsr", "_dlr", "_cls"}) {
    EXPECT_TRUE(CommandDispatch::dispatcher().isRegistered(name)) << name;
  }
}

TEST_F(ProceduralBlockRowMetaTest, LevelRowsFillTheirSetsInIndexOrder) {
  // Rows arrive out of order (0, 2, 1) and "ABC" lands in the same set as "abc". The second line
  // for index 1 replaces the first, so its count id reads "c2".
  run("_dlr\tabc\t0\tc\tp\tb\tnone\t0\tnone\n_dlr\tabc\t2\tc\tp\tb\tnone\t0\tnone\n"
      "_dlr\tABC\t1\tc\tp\tb\tnone\t0\tnone\n_dlr\tabc\t1\tc2\tp\tb\tnone\t0\tnone\n"
      "_dlr\tgap\t0\tc\tp\tb\tnone\t0\tnone\n_dlr\tgap\t5\tc\tp\tb\tnone\t0\tnone");
  EXPECT_EQ(registry.totalRowsForLevel("abc"), 3);
  EXPECT_EQ(registry.levelRowFor("abc", 1)->countID, "c2");
  // The total is the highest index plus one, holes included: rows 0 and 5 give 6.
  EXPECT_EQ(registry.totalRowsForLevel("gap"), 6);
  // No row is stored at 3, so the nearest one below it, row 0, stays in force.
  EXPECT_EQ(registry.levelRowFor("gap", 3)->rowIndex, 0);
  EXPECT_EQ(registry.allRowSets(), (std::vector<std::string>{"abc", "gap"}));

  // The long command carries no id here and leaves "abc" alone, as the borrowed row below shows.
  run("clearLevelSet\n_cls\tgap");
  // A cleared set still reports one row, so the total does not tell whether any row is stored.
  EXPECT_EQ(registry.totalRowsForLevel("gap"), 1);
  EXPECT_EQ(registry.levelRowFor("gap", 2)->itemID, "abc");  // from the first registered set
  run("_cls\tabc");
  // With both sets emptied there is nothing left to borrow, and the lookup gives null. Callers
  // must be ready for that.
  EXPECT_EQ(registry.levelRowFor("abc", 0), nullptr);
  EXPECT_EQ(registry.totalRowsForLevel("abc"), 1);
}

TEST_F(ProceduralBlockRowMetaTest, AnUnknownSetIsStoredEmptyAndBorrowsTheFirstSet) {
  // The borrowed row follows the requested index too: index 2 finds the row with "c9", not the one
  // at index 0.
  run("_dlr\tfirst\t0\tc\tp\tb\tnone\t0\tnone\n_dlr\tfirst\t2\tc9\tp\tb\tnone\t0\tnone");
  EXPECT_EQ(registry.levelRowFor("nosuchset", 2)->countID, "c9");
  // The lookup has a side effect: asking for an unknown id adds that key to the stored sets.
  EXPECT_TRUE(registry.levels.containsKey("nosuchset"));
}

TEST_F(ProceduralBlockRowMetaTest, LookupsTreatPlaceholderIdsAsNone) {
  // The count table is stored under "x" on purpose. Its one weight sits in the fourth slot, so a
  // draw from it can give nothing but 4.
  run("_dbc\tx\t0\t0\t0\t9\t0\t0\t0\n_dbp\tp\t1\t1\t1\t1\t1\t1\t1\n_dbsv1\tb\tsquare\t1\n"
      "_dlr\ts\t0\tx\tp\tb\tnone\t0\tnone");
  const auto row = registry.levelRowFor("s", 0);
  EXPECT_EQ(registry.blockCountForRow(*row), nullptr);
  EXPECT_NE(registry.blockPositionsForRow(*row), nullptr);
  EXPECT_EQ(registry.secondaryBlockSetForRow(*row), nullptr);
  // The secondary id "none" adds no kinds, which leaves just those of the main set.
  EXPECT_EQ(registry.allPossibleMechanics(*row), std::vector<std::string>{"square"});
  // Drawing takes the id as it is: a count table stored under "x" is found.
  SeedGuard seed(2);
  EXPECT_EQ(registry.blocksWithRow(*row, true, false).size(), 4u);
}

TEST_F(ProceduralBlockRowMetaTest, MissingTablesGiveTheDefaultCountOrAnEmptyRow) {
  SeedGuard seed(4);
  // Row 0 lacks its count table. Rows 1 to 3 name a count that is not stored either, but there the
  // position, block set or specific row is missing as well, and that is what empties them.
  run("_dbp\tp\t1\t1\t1\t1\t1\t1\t1\n_dbsv1\tb\tsquare\t1\n"
      "_dlr\tr\t0\tx\tp\tb\tnone\t0\tnone\n_dlr\tr\t1\tc\tnopos\tb\tnone\t0\tnone\n"
      "_dlr\tr\t2\tc\tp\tnoset\tnone\t0\tnone\n_dlr\tr\t3\tc\tp\tb\tnone\t0\tlost");
  // A missing count is survivable: the default of 2 blocks is used and the complaint is logged.
  EXPECT_EQ(registry.blocksWithRow(*registry.levelRowFor("r", 0), true, false).size(), 2u);
  EXPECT_TRUE(log.contains("[ProceduralBlockRowMeta] Cannot find count 'x' for level row 'r'"));
  // The last argument adds one block to the drawn count, 2 + 1 = 3.
  EXPECT_EQ(registry.blocksWithRow(*registry.levelRowFor("r", 0), true, true).size(), 3u);
  EXPECT_TRUE(registry.blocksWithRow(*registry.levelRowFor("r", 1), true, false).empty());
  EXPECT_TRUE(log.contains("[ProceduralBlockRowMeta] Cannot find position 'nopos' for level row 'r'"));
  EXPECT_TRUE(registry.blocksWithRow(*registry.levelRowFor("r", 2), true, false).empty());
  EXPECT_TRUE(log.contains("[ProceduralBlockRowMeta] Cannot find block set 'noset' for level row 'r'"));
  EXPECT_TRUE(registry.blocksWithRow(*registry.levelRowFor("r", 3), true, false).empty());
  EXPECT_TRUE(log.contains("[ProceduralBlockRowMeta] Failed to load specific row ID 'lost' for level row 'r'"));
}

TEST_F(ProceduralBlockRowMetaTest, SpecStringsReadAsBlocks) {
  // The set holds a single kind, so "s:only" must come out as an angle block whatever the
  // generator gives.
  run("_dbsv1\tonly\tangle\t5");
  struct Case {
    const char* text;
    bool block;
    BlockType type, secondary;
    BlockTreasureType treasure;
    bool randomAngle;
    float angle, secondaryAngle;
  };
  const auto none = BlockType::none;
  const auto noTreasure = BlockTreasureType::none;
  // What follows a colon depends on the first part. For "angle" it is the angle, for "polymorph"
  // the inner kind and then that kind's angle, and for "square", which holds nothing, it is
  // dropped. A text that sets an angle turns randomAngle off. An unreadable kind such as "wobbly"
  // still gives a square, while an unknown set gives no block.
  const Case cases[] = {
      {"none", false, none, none, noTreasure, true, 0, 0},
      {"", false, none, none, noTreasure, true, 0, 0},
      {"square", true, BlockType::square, none, noTreasure, true, 0, 0},
      {"angle:90", true, BlockType::angle, none, noTreasure, false, 90, 0},
      {"polymorph:square", true, BlockType::polymorph, BlockType::square, noTreasure, true, 0, 0},
      {"polymorph:square:180", true, BlockType::polymorph, BlockType::square, noTreasure, false, 0, 180},
      {"square:square", true, BlockType::square, none, noTreasure, true, 0, 0},
      {"t:ball_gold", true, BlockType::square, none, BlockTreasureType::ball_gold, true, 0, 0},
      {"t:telescope", true, BlockType::square, none, noTreasure, true, 0, 0},
      {"s:only", true, BlockType::angle, none, noTreasure, true, 0, 0},
      {"s:nothere", false, none, none, noTreasure, true, 0, 0},
      {"l:loot_basics", true, BlockType::giftCrate, none, noTreasure, true, 0, 0},
      {"wobbly", true, BlockType::square, none, noTreasure, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto meta = registry.metaWithConfigString(std::string_view(c.text), -2, true);
    ASSERT_EQ(meta.has_value(), c.block);
    // Past the assertion an absent block is an expected one, and it has no fields to compare.
    if (!meta) continue;
    EXPECT_EQ(meta->positionIndex, -2);
    EXPECT_EQ(meta->blockType, c.type);
    EXPECT_EQ(meta->blockTypeSecondary, c.secondary);
    EXPECT_EQ(meta->treasure, c.treasure);
    EXPECT_EQ(meta->randomAngle, c.randomAngle);
    EXPECT_EQ(meta->angle, c.angle);
    EXPECT_EQ(meta->secondaryAngle, c.secondaryAngle);
  }
  EXPECT_TRUE(log.contains("CANNOT FIND BLOCK SET: nothere"));
  EXPECT_TRUE(log.contains("[BlockController] fastParseBlockType failed to parse the raw string 'wobbly'"));
  // The "l" of "l:loot_basics" is a prefix and must not reach the block type parser, which would
  // complain about it.
  EXPECT_FALSE(log.contains("raw string 'l'"));
  // The block points at the stored set itself, not at a copy of it.
  EXPECT_EQ(registry.metaWithConfigString("s:only", 0, true)->proceduralBlockSet,
            registry.blockSetMap.itemWithKey("only"));
}

TEST_F(ProceduralBlockRowMetaTest, HandMadeRowsPairLocksWithKeys) {
  // A row may hold locks only with a key. In "lock" one of the two squares turns into the key, so
  // there are still three blocks. In "keys" three keys and a lock become one key and three locks.
  // In "lone" a key with no lock turns into a hard square.
  run("_dsr\tlock\tnone\tlockblock\tsquare\tnone\tnone\tnone\tt:gem\n"
      "_dsr\tkeys\tkeyblock\tkeyblock\tlockblock\tkeyblock\tnone\tnone\tnone\n"
      "_dsr\tlone\tnone\tnone\tnone\tkeyblock\tnone\tnone\tnone");
  const auto typesOf = [&](const char* id) {
    std::vector<BlockType> types;
    for (const auto& meta : registry.rowWithSpecificRow(*registry.specificRowMap.itemWithKey(id), true)) {
      types.push_back(meta.blockType);
    }
    return types;
  };
  EXPECT_EQ(typesOf("lock"), (std::vector<BlockType>{BlockType::lockBlock, BlockType::keyBlock, BlockType::square}));
  EXPECT_EQ(typesOf("keys"), (std::vector<BlockType>{BlockType::keyBlock, BlockType::lockBlock, BlockType::lockBlock,
                                                     BlockType::lockBlock}));
  EXPECT_EQ(typesOf("lone"), std::vector<BlockType>{BlockType::squareHard});
}

TEST_F(ProceduralBlockRowMetaTest, ASeededDrawnRowRepeatsExactly) {
  // The weights allow 3 or 4 blocks to a row. The secondary set offers angle and jelly equally, so
  // a polymorph that failed to turn jelly away would soon show up.
  run("_dbc\tc\t0\t0\t5\t5\t0\t0\t0\n_dbp\tp\t1\t2\t3\t3\t3\t2\t1\n_dbsv1\tb\tsquare\t6\tpolymorph\t3\tgem\t1\n"
      "_dbsv1\tinner\tangle\t1\tjelly\t1\n_dlr\tw\t0\tc\tp\tb\tinner\t0\tnone");
  const auto draw = [&] {
    SeedGuard seed(77);
    // Earlier draws leave their mark on the drop rates, so these are reset along with the seed;
    // otherwise the second run would start from another state.
    registry.resetDropRates();
    std::vector<std::string> texts;
    for (int i = 0; i < 6; ++i) {
      for (const auto& meta : registry.blocksWithRow(*registry.levelRowFor("w", 0), true, false)) {
        texts.push_back(meta.ToString());
        if (meta.blockType == BlockType::gem) {
          EXPECT_EQ(meta.treasure, BlockTreasureType::gem);
        }
        if (meta.blockType == BlockType::polymorph) {
          EXPECT_NE(meta.blockTypeSecondary, BlockType::jelly);
        }
      }
    }
    return texts;
  };
  const auto first = draw();
  // Six rows of at least 3 blocks make 18.
  EXPECT_GE(first.size(), 18u);
  EXPECT_EQ(draw(), first);
}

TEST_F(ProceduralBlockRowMetaTest, RawTextRunsOnlyDefinitionLines) {
  // The registry was already bootstrapped in SetUp, so this is a second call on the same object.
  // Both complete definitions are stored although a foreign line stands between them and a line
  // without an id fails at the end.
  registry.bootstrap("_DBSV1\tRaw\tsquare\t10\nsetEnv\tkey\tvalue\ndefineBlockCount\tc\t1\t0\t0\t0\t0\t0\t0\n_dsr");
  EXPECT_TRUE(log.contains("Command Failed: a definition line needs an id :: _dsr"));
  // Ids are stored in lower case: "Raw" is found as "raw".
  ASSERT_NE(registry.blockSetMap.itemWithKey("raw"), nullptr);
  EXPECT_EQ(registry.blockSetMap.itemWithKey("raw")->weightForType("square"), 10);
  EXPECT_NE(registry.blockCountMap.itemWithKey("c"), nullptr);
}

TEST_F(ProceduralBlockRowMetaTest, AGiftCrateCellSurvivesTheEditorRoundTrip) {
  auto row = std::make_shared<SpecificRowMeta>("gifts");
  row->updateItem(0, BlockType::giftCrate, BlockType::none, BlockTreasureType::none, 0, 0, nullptr);
  // The exported text is run as an ordinary command, so writer and reader must agree on how a gift
  // crate is spelled.
  run(row->exportConfig());
  const auto blocks = registry.rowWithSpecificRow(*registry.specificRowMap.itemWithKey("gifts"), true);
  // The six cells left alone give no blocks; the one block sits in the middle column, position 0.
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].blockType, BlockType::giftCrate);
  EXPECT_EQ(blocks[0].positionIndex, 0);
}

}  // namespace
}  // namespace carom
