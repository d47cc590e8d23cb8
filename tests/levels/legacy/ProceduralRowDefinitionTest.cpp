/*
 * Builds row definitions from tab-separated command text, generates rows from them and picks
 * definitions out of a group by difficulty. A row comes either from weighted draws or from
 * explicit cells at the end of the line. Draws are random, so each test fixes the seed before it
 * generates or picks anything.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/commands/Command.h"
#include "levels/legacy/ProceduralBlockGroup.h"
#include "tests/support/SeededDraws.h"

namespace carom {
namespace {

using carom::testing::SeedGuard;

// group, id, difficulty, weight, then counts 2-7, columns, twelve kinds, loot, ten treasures.
std::string definitionLine(const std::string& id, int difficulty, int weight, const std::string& kinds,
                           const std::string& cells = "") {
  // All the count weight is on the first entry, so drawn rows have two blocks. The seven columns
  // weigh the same.
  return "old\tg\t" + id + "\t" + std::to_string(difficulty) + "\t" + std::to_string(weight) + "\t1\t0\t0\t0\t0\t0" +
         "\t1\t1\t1\t1\t1\t1\t1\t" + kinds + "\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0" + cells;
}

// Only the twelfth kind has any weight, so each draw yields a blob. The last figure is the loot
// weight.
const std::string kOnlyBlobs = "0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t5\t0";

TEST(ProceduralRowDefinitionTest, ASecondBlobInARowSlidesAsIce) {
  SeedGuard seed(9);
  ProceduralRowDefinition definition(Command(definitionLine("blobs", 0, 1, kOnlyBlobs), true, true, false));
  const auto row = definition.generateRow(0, 0);
  ASSERT_EQ(row.size(), 2u);
  EXPECT_EQ(row[0].blockType, BlockType::blobGreen);
  EXPECT_EQ(row[1].blockType, BlockType::iceLeftRight);
  EXPECT_NE(row[0].positionIndex, row[1].positionIndex);
  // With 3 as the second argument, even the first blob of the row turns to ice.
  EXPECT_EQ(definition.generateRow(0, 3)[0].blockType, BlockType::iceLeftRight);
}

TEST(ProceduralRowDefinitionTest, ExplicitCellsIgnoreTablesAndBalls) {
  SeedGuard seed(9);
  ProceduralRowDefinition definition(
      Command(definitionLine("cells", 0, 1, kOnlyBlobs, "\t none \tt:gem\tpolymorph:angle\tblobgreen\tooze"), true,
              true, false));
  // Five cells give four blocks. "none" leaves the first column empty, so the next block sits at
  // -2. "t:gem" becomes a square holding a gem, the part after "polymorph:" becomes the secondary
  // kind, and ooze, as the second blob, slides as ice.
  const auto row = definition.generateRow(5, 0);
  ASSERT_EQ(row.size(), 4u);
  EXPECT_EQ(row[0].positionIndex, -2);
  EXPECT_EQ(row[0].treasure, BlockTreasureType::gem);
  EXPECT_EQ(row[0].blockType, BlockType::square);
  EXPECT_EQ(row[1].blockType, BlockType::polymorph);
  EXPECT_EQ(row[1].blockTypeSecondary, BlockType::angle);
  EXPECT_EQ(row[2].blockType, BlockType::blobGreen);
  EXPECT_EQ(row[3].blockType, BlockType::iceLeftRight);
}

TEST(ProceduralRowDefinitionTest, GroupsPickFromTheNearestLowerDifficulty) {
  SeedGuard seed(1);
  ProceduralBlockGroup group;
  const std::string squares = "5\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0";
  for (const auto& [id, difficulty] : {std::pair{"easy", 0}, {"mid-a", 1}, {"mid-b", 1}}) {
    group.addRow(std::make_shared<ProceduralRowDefinition>(
        Command(definitionLine(id, difficulty, 2, squares), true, true, false)));
  }
  // Nothing is defined at 3, so the pick falls to 1. Two rows share that level, hence the repeated
  // draws.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(group.rowForDifficulty(3)->difficulty, 1);
  EXPECT_EQ(group.rowForDifficulty(0)->rowID, "easy");
  // Nothing lies at or below -1, so there is no row to return.
  EXPECT_EQ(group.rowForDifficulty(-1), nullptr);
  ProceduralBlockGroup copy;
  copy.addRowsFromGroup(group);
  EXPECT_EQ(copy.proceduralRowMap.Count(), 3u);
}

}  // namespace
}  // namespace carom
