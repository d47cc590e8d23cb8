#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "editor/export/LevelEditorLevelExporter.h"
#include "editor/export/LevelEditorProblemFinder.h"
#include "editor/export/LevelSetIds.h"
#include "engine/commands/Command.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "levels/rows/ProceduralBlockRowMeta.h"
#include "platform/files/Files.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/board/ShippedLevel.h"

namespace carom {
namespace {

LevelMeta levelFromLine(const std::string& line) { return LevelMeta(Command(line, true, true, false), 3); }

// Level 9 over the fixture's sets: "five" has 5 rows, "twenty" 20 (more than the editor shows).
LevelMeta levelNine(int rowsForStar3) {
  return levelFromLine("_dlv3\t9\tmain\tgems\t70\t140\t" + std::to_string(rowsForStar3) +
                       "\t160\t0\t0\t0\t0\t3\t2\t1\t4\t6\tdefault\tfive,twenty\tfive");
}

std::vector<std::string> linesStarting(const std::string& text, std::string_view command) {
  std::vector<std::string> found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(std::string(command) + "\t", 0) == 0) found.push_back(line);
  }
  return found;
}

// A row as the board plays it, with no id in it: its own fields, then the contents of its tables.
std::string playedRow(ProceduralBlockRowMeta& registry, LevelRowMeta row) {
  const auto contents = [](const auto& table) { return table ? table->exportConfig("t") : std::string("-"); };
  std::string text = contents(registry.blockCountForRow(row)) + "|" + contents(registry.blockPositionsForRow(row)) +
                     "|" + contents(registry.blockSetForRow(row)) + "|" +
                     contents(registry.secondaryBlockSetForRow(row)) + "|" + contents(registry.specificForRow(row));
  const bool specific = row.isSpecificRow();
  row.countID = row.positionID = row.blockSetID = row.secondaryBlockSetID = "t";
  row.specificID = specific ? "t" : std::string(LevelRowMeta::kNotSpecific);
  row.rowIndex = 0;
  if (specific) row.lootChance = 0.0f;
  return row.exportConfig("r") + "|" + text;
}

// Every row a level draws, entry by entry and set by set.
std::vector<std::string> playedRows(ProceduralBlockRowMeta& registry, const LevelMeta& level) {
  std::vector<std::string> rows;
  for (const std::string& entry : level.levelSets) {
    rows.push_back("entry");
    for (const std::string& id : LevelSetIds::split(entry)) {
      const std::int32_t count = registry.totalRowsForLevel(id);
      for (std::int32_t r = 0; r < count; ++r) rows.push_back(playedRow(registry, *registry.levelRowFor(id, r)));
    }
  }
  return rows;
}

// The level's own fields, without its sets.
std::string levelFields(LevelMeta level) {
  level.levelSets.clear();
  return level.exportConfig(level.itemID);
}

using LevelExportTest = testing::EditorTest;

TEST_F(LevelExportTest, ABakeNamesEachDistinctSetAfterTheLevelAndKeepsEveryRowOfALongSet) {
  LevelMeta level = levelNine(10);
  LevelEditorLevelExporter exporter(*editor);
  const std::string bake = exporter.levelExport(level, "9", false);

  EXPECT_EQ(bake.find('\r'), std::string::npos);
  const auto levelLines = linesStarting(bake, "_dlv3");
  ASSERT_EQ(levelLines.size(), 1u);
  const LevelMeta baked = levelFromLine(levelLines[0]);
  EXPECT_EQ(baked.levelSets, (std::vector<std::string>{"l9_0,l9_1", "l9_0"}));
  EXPECT_EQ(level.levelSets, (std::vector<std::string>{"five,twenty", "five"})) << "the edited level is unchanged";
  EXPECT_EQ(linesStarting(bake, "_dbc"), (std::vector<std::string>{"_dbc\tl9_0_ct0\t0\t100\t0\t0\t0\t0\t0",
                                                                    "_dbc\tl9_1_ct0\t0\t100\t0\t0\t0\t0\t0"}))
      << "identical tables of one set merge";
  EXPECT_NE(bake.find("_dlr\tl9_1\t19\t"), std::string::npos) << "all twenty rows, not the fifteen shown";
  EXPECT_NE(bake.find("_dsr\tl9_0_sr1\t"), std::string::npos);
  EXPECT_EQ(editor->levelRowSets.size(), 15u) << "the editor keeps its own number of slots";

  ProceduralBlockRowMeta readBack;
  readBack.bootstrap(bake);
  EXPECT_EQ(playedRows(readBack, baked), playedRows(board->blockRowControl, level));
  EXPECT_EQ(levelFields(baked), levelFields(level));
}

TEST_F(LevelExportTest, TrimKeepsTheSetsThatStartWithinTheRowsOfTheThirdStar) {
  struct Case {
    int rows;
    std::vector<std::string> kept;
  };
  for (const Case& c : {Case{4, {"five", ""}}, Case{5, {"five,twenty", ""}}, Case{10, {"five,twenty", ""}},
                        Case{25, {"five,twenty", "five"}}}) {
    LevelMeta level = levelNine(c.rows);
    LevelEditorProblemFinder(*board).trimLevelSets(level);
    EXPECT_EQ(level.levelSets, c.kept) << "star-3 rows " << c.rows;
  }
  LevelMeta level = levelNine(10);
  const std::string bake = LevelEditorLevelExporter(*editor).levelExport(level, "9", true);
  EXPECT_EQ(levelFromLine(linesStarting(bake, "_dlv3").at(0)).levelSets, (std::vector<std::string>{"l9_0,l9_1", ""}));
}

TEST_F(LevelExportTest, TheProblemFinderReportsTooFewRowsAndUnreachableSets) {
  LevelEditorProblemFinder finder(*board);
  LevelMeta enough = levelNine(30);
  LevelMeta tooFew = levelNine(31);
  finder.generateProblemReport({&enough, &tooFew});
  ASSERT_EQ(finder.problems.size(), 1u);
  EXPECT_EQ(finder.problems[0].description(),
            "[9] Not enough rows - Need to add more level sets, or reduce the required rows. Have 30, need 31");

  finder.reset();
  finder.checkForUnreachableLevelSet(tooFew);
  EXPECT_TRUE(finder.problems.empty());
  LevelMeta reachesTwo = levelNine(10);
  finder.checkForUnreachableLevelSet(reachesTwo);
  ASSERT_EQ(finder.problems.size(), 1u);
  EXPECT_EQ(finder.problems[0].problem, "Unreachable Sets");
}

// Every shipped level, main map and event maps, baked and read back on its own plays the same
// rows with the same objectives.
TEST(ShippedLevelExportTest, EveryShippedLevelBakedAndReadBackPlaysTheSameRows) {
  TestGame game;
  // Level lines ask the catalogue which levels are marked hard.
  GameObject::create("LevelController")->addComponent<LevelController>();
  ProceduralLevelFactory& board = testing::addBoardWithShippedRows(*GameObject::create("Board"));
  auto* editor = GameObject::create("LevelEditorController")->addComponent<LevelEditorController>();
  editor->factory = Ref<ProceduralLevelFactory>(&board);
  LevelEditorLevelExporter exporter(*editor);

  std::vector<LevelMeta> levels = testing::shippedLevels();
  ASSERT_GE(levels.size(), 60u);
  bool sawEventLevel = false;
  for (LevelMeta& level : levels) {
    sawEventLevel = sawEventLevel || !level.isMainMap();
    const std::string bake = exporter.levelExport(level, level.itemID, false);
    const auto levelLines = linesStarting(bake, "_dlv3");
    ASSERT_EQ(levelLines.size(), 1u) << level.itemID;
    LevelMeta baked = levelFromLine(levelLines[0]);
    EXPECT_EQ(baked.itemID, level.itemID);
    EXPECT_EQ(levelFields(baked), levelFields(level)) << level.itemID;
    ProceduralBlockRowMeta readBack;
    readBack.bootstrap(bake);
    const auto original = playedRows(board.blockRowControl, level);
    EXPECT_GT(original.size(), level.levelSets.size()) << level.itemID;
    EXPECT_EQ(playedRows(readBack, baked), original) << level.itemID;
  }
  EXPECT_TRUE(sawEventLevel);
}

}  // namespace
}  // namespace carom
