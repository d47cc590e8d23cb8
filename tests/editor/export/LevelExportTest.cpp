/*
 * Checks that levels survive being written out as text and read back. A bake holds the level line
 * plus its sets and tables under new ids; the tests load it into an empty row registry and compare
 * what both registries would play, with ids blanked out, since those are meant to differ. Other
 * tests cover trimming sets past the third star, the problem finder, files written by the export
 * button, level summaries and the chunked remote config table. The last one bakes each shipped
 * level with the same helpers.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "editor/export/LevelEditorLevelExporter.h"
#include "editor/export/LevelEditorProblemFinder.h"
#include "editor/export/LevelEditorSummary.h"
#include "editor/export/LevelExportFiles.h"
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

// Returns the matching lines in their order in the text. The tab added to the command makes it
// match as a whole word, so a longer command with the same beginning is not picked up, and blank
// lines drop out.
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
  // Each table is written under the same name "t", so two tables with equal contents give equal
  // text whatever their ids. A table the registry does not have becomes "-", which keeps a lost
  // table visible in the comparison.
  const auto contents = [](const auto& table) { return table ? table->exportConfig("t") : std::string("-"); };
  // The tables have to be looked up before the ids in the row are overwritten below, because those
  // ids are what leads to them.
  std::string text = contents(registry.blockCountForRow(row)) + "|" + contents(registry.blockPositionsForRow(row)) +
                     "|" + contents(registry.blockSetForRow(row)) + "|" +
                     contents(registry.secondaryBlockSetForRow(row)) + "|" + contents(registry.specificForRow(row));
  // Read before specificID is replaced, so the answer comes from the original row.
  const bool specific = row.isSpecificRow();
  // The row is a copy, so blanking its ids leaves the registry as it was. Both kinds of specificID
  // are kept apart: a specific row gets "t", another keeps the marker for not specific.
  row.countID = row.positionID = row.blockSetID = row.secondaryBlockSetID = "t";
  row.specificID = specific ? "t" : std::string(LevelRowMeta::kNotSpecific);
  // Order is still compared, through the position of each row in the list that playedRows returns.
  row.rowIndex = 0;
  // Loot chance is left out of the comparison for specific rows; for other rows a difference still
  // counts.
  if (specific) row.lootChance = 0.0f;
  return row.exportConfig("r") + "|" + text;
}

// Every row a level draws, entry by entry and set by set.
std::vector<std::string> playedRows(ProceduralBlockRowMeta& registry, const LevelMeta& level) {
  std::vector<std::string> rows;
  for (const std::string& entry : level.levelSets) {
    // The marker keeps the grouping visible: "five,twenty" as one entry and "five" and "twenty" as
    // two entries draw the same rows but give different lists.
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
  // Cleared on a copy. A bake renames the sets, so they would differ even when nothing else does;
  // playedRows compares them by content instead.
  level.levelSets.clear();
  return level.exportConfig(level.itemID);
}

using LevelExportTest = testing::EditorTest;

TEST_F(LevelExportTest, ABakeNamesEachDistinctSetAfterTheLevelAndKeepsEveryRowOfALongSet) {
  LevelMeta level = levelNine(10);
  LevelEditorLevelExporter exporter(*editor);
  // The last argument is false here, so sets beyond the third star are kept. With true they are
  // trimmed, as the trim test below shows.
  const std::string bake = exporter.levelExport(level, "9", false);

  EXPECT_EQ(bake.find('\r'), std::string::npos);
  const auto levelLines = linesStarting(bake, "_dlv3");
  ASSERT_EQ(levelLines.size(), 1u);
  const LevelMeta baked = levelFromLine(levelLines[0]);
  // Numbers are given to distinct sets in order of first use: "five" becomes l9_0 and "twenty"
  // l9_1, and the second entry, "five" again, reuses l9_0 instead of getting a third number.
  EXPECT_EQ(baked.levelSets, (std::vector<std::string>{"l9_0,l9_1", "l9_0"}));
  EXPECT_EQ(level.levelSets, (std::vector<std::string>{"five,twenty", "five"})) << "the edited level is unchanged";
  EXPECT_EQ(linesStarting(bake, "_dbc"), (std::vector<std::string>{"_dbc\tl9_0_ct0\t0\t100\t0\t0\t0\t0\t0",
                                                                   "_dbc\tl9_1_ct0\t0\t100\t0\t0\t0\t0\t0"}))
      << "identical tables of one set merge";
  // Row indexes start at 0, so index 19 is the twentieth row.
  EXPECT_NE(bake.find("_dlr\tl9_1\t19\t"), std::string::npos) << "all twenty rows, not the fifteen shown";
  EXPECT_NE(bake.find("_dsr\tl9_0_sr1\t"), std::string::npos);
  EXPECT_EQ(editor->levelRowSets.size(), 15u) << "the editor keeps its own number of slots";

  // This registry knows only the bake, so a table or set left out of the text cannot be filled in
  // from the fixture's rows and shows up as a difference.
  ProceduralBlockRowMeta readBack;
  readBack.bootstrap(bake);
  EXPECT_EQ(playedRows(readBack, baked), playedRows(board->blockRowControl, level));
  EXPECT_EQ(levelFields(baked), levelFields(level));
}

TEST_F(LevelExportTest, AMovedLevelKeepsItsContentsUnderTheNewId) {
  auto* catalogue = GameObject::create("LevelController")->addComponent<LevelController>();
  Command line("_dlv3\t9\tmain\tgems\t70\t140\t10\t160\t0\t0\t0\t0\t3\t2\t1\t4\t6\tdefault\tfive", true, true, false);
  // The exporter is given only ids below, so the level has to be in the catalogue before it can be
  // found as "9".
  catalogue->defineLevel(line, 3);
  LevelEditorLevelExporter exporter(*editor);

  const auto moved = exporter.movedLevelContents("9", "12");
  ASSERT_TRUE(moved);
  // A plain move changes the level id and leaves the set name "five" alone, while the baked move
  // further down also renames the set to l12_0.
  EXPECT_EQ(*moved, "_dlv3\t12\tmain\tgems\t70\t140\t10\t160\t0\t0\t0\t0\t3\t2\t1\t4\t6\tdefault\tfive");
  const auto baked = exporter.movedBakedLevelContents("9", "12");
  ASSERT_TRUE(baked);
  // Index 4 is the last of the five rows in "five".
  EXPECT_NE(baked->find("_dlr\tl12_0\t4\t"), std::string::npos);
  // The newline in the pattern proves that the set is the last thing on the level line.
  EXPECT_NE(baked->find("\tdefault\tl12_0\n"), std::string::npos);
  EXPECT_FALSE(exporter.movedLevelContents("404", "12"));
  EXPECT_FALSE(exporter.movedBakedLevelContents("404", "12"));
}

TEST_F(LevelExportTest, TrimKeepsTheSetsThatStartWithinTheRowsOfTheThirdStar) {
  struct Case {
    int rows;
    std::vector<std::string> kept;
  };
  // A set stays if the rows before it do not exceed the third star's rows. "five" starts after 0
  // rows, "twenty" after 5 and the second entry after 25. So 4 rows drop "twenty", 5 rows just
  // keep it, and only 25 rows keep the second entry. A dropped entry becomes an empty string, so
  // the number of entries stays the same.
  for (const Case& c : {Case{4, {"five", ""}}, Case{5, {"five,twenty", ""}}, Case{10, {"five,twenty", ""}},
                        Case{25, {"five,twenty", "five"}}}) {
    LevelMeta level = levelNine(c.rows);
    LevelEditorProblemFinder(*board).trimLevelSets(level);
    EXPECT_EQ(level.levelSets, c.kept) << "star-3 rows " << c.rows;
  }
  LevelMeta level = levelNine(10);
  // Passing true makes the bake trim in the same way: the second entry is empty in the level line.
  const std::string bake = LevelEditorLevelExporter(*editor).levelExport(level, "9", true);
  EXPECT_EQ(levelFromLine(linesStarting(bake, "_dlv3").at(0)).levelSets, (std::vector<std::string>{"l9_0,l9_1", ""}));
}

TEST_F(LevelExportTest, TheProblemFinderReportsTooFewRowsAndUnreachableSets) {
  LevelEditorProblemFinder finder(*board);
  // The sets hold 5 + 20 + 5 = 30 rows, so 30 is the highest count that still passes and 31 is the
  // first to be reported.
  LevelMeta enough = levelNine(30);
  LevelMeta tooFew = levelNine(31);
  finder.generateProblemReport({&enough, &tooFew});
  ASSERT_EQ(finder.problems.size(), 1u);
  EXPECT_EQ(finder.problems[0].description(),
            "[9] Not enough rows - Need to add more level sets, or reduce the required rows. Have 30, need 31");

  // Clears the problem found above, which would otherwise be counted with the next check.
  finder.reset();
  finder.checkForUnreachableLevelSet(tooFew);
  EXPECT_TRUE(finder.problems.empty());
  // With 10 rows needed, the second entry, which starts after 25, is never reached; with 31 it is.
  LevelMeta reachesTwo = levelNine(10);
  finder.checkForUnreachableLevelSet(reachesTwo);
  ASSERT_EQ(finder.problems.size(), 1u);
  EXPECT_EQ(finder.problems[0].problem, "Unreachable Sets");
}

TEST_F(LevelExportTest, TheExportButtonWritesTheLevelAndEachOfItsSetsIntoTheExportFolder) {
  LevelMeta level = levelNine(10);
  // Unlike a bake, this export writes the level to level_<id>.txt and each set to a file named
  // after the set, with ids unchanged.
  ASSERT_TRUE(LevelExportFiles(*editor).exportLevel(level));
  const auto folder = test.dataFolder() / LevelExportFiles::kFolder;
  const auto levelFile = Files::readText(folder / "level_9.txt");
  ASSERT_TRUE(levelFile);
  EXPECT_EQ(levelFile->find('\r'), std::string::npos);
  EXPECT_EQ(levelFile->rfind("_dlv3\t9\tmain\tgems\t", 0), 0u);
  EXPECT_NE(levelFile->find("\tfive,twenty\tfive"), std::string::npos) << "the sets keep their own ids";
  const auto twenty = Files::readText(folder / "twenty.txt");
  ASSERT_TRUE(twenty);
  // All twenty rows are in the file, although the editor has only fifteen row slots.
  EXPECT_EQ(linesStarting(*twenty, "_dlr").size(), 20u);
  ProceduralBlockRowMeta readBack;
  // The set files together must be enough to play the level, so they are loaded with nothing else
  // beside them.
  readBack.bootstrap(*Files::readText(folder / "five.txt") + *twenty);
  EXPECT_EQ(playedRows(readBack, level), playedRows(board->blockRowControl, level));

  // A set id from configuration text cannot lead the export out of its folder.
  LevelMeta hostile = levelFromLine("_dlv3\t8\tmain\tclearall\t1\t2\t3\t4\t0\t0\t0\t0\t3\t2\t1\t0\t0\tdefault\t../x");
  EXPECT_FALSE(LevelExportFiles(*editor).exportLevel(hostile));
  // The refusal covers the whole export: the level's own file must not appear either, although its
  // name is a valid one.
  EXPECT_FALSE(Files::readText(folder / "level_8.txt"));
  EXPECT_FALSE(Files::readText(test.dataFolder() / "x.txt"));
}

TEST(LevelEditorSummaryTest, NamesMapToTheirTags) {
  struct Case {
    const char* thing;
    const char* tag;
  };
  // The cases cover matching without regard to case, as in "PLUSONEPOWERUP", and pairs where one
  // side is "none". They also cover names that contain another block's name: "goldBallCrate" is
  // tagged and "ballCrate" is not, and "armouredAngle" counts as a shield, not an angle.
  for (const Case& c : {Case{"bomb", "boomies"}, Case{"bombSquare", "boomies"}, Case{"bombHorizontal", "boomies"},
                        Case{"bombVertical", "boomies"}, Case{"ball_gold", "superwumble"},
                        Case{"goldBallCrate", "superwumble"}, Case{"ballCrate", "none"}, Case{"squareHard", "none"},
                        Case{"polymorph:none", "polymorph"}, Case{"none:iceRolling", "ice"},
                        Case{"armouredAngle", "shield"}, Case{"PLUSONEPOWERUP", "lightning"}, Case{"pinata", "pigata"},
                        Case{"boulderrolling", "roller"}, Case{"randomizer", "spinner"}, Case{"Hermit", "hermit"}}) {
    EXPECT_EQ(LevelEditorSummary::mechanicForString(c.thing), c.tag) << c.thing;
  }
}

TEST_F(LevelExportTest, ASummaryReadsOnlyTheRowsUpToTheThirdStar) {
  // Only the fifth row of "five" has an angle.
  LevelMeta short4 = levelNine(4);
  // Four rows stop short of the angle. The columns for mechanics and recommendations stay in the
  // line when empty, which is why it ends in two tabs.
  EXPECT_EQ(LevelEditorSummary(short4, *board).toString(), "9\tgems\t4\t\t");
  LevelMeta all = levelNine(5);
  all.boostRecommendations = {"BounceVision"};
  const LevelEditorSummary summary(all, *board);
  EXPECT_EQ(summary.mechs, (std::vector<std::string>{"angle"}));
  // A recommended boost is lowercased and gets the prefix "rec_".
  EXPECT_EQ(summary.mods, (std::vector<std::string>{"rec_bouncevision"}));
  EXPECT_EQ(summary.toString(), "9\tgems\t5\tangle\trec_bouncevision");
}

// Checks and removes the header line, then returns the data rows. It uses EXPECT because ASSERT
// can only be used in a function that returns void.
std::vector<std::string> tableRows(const std::string& table) {
  std::vector<std::string> rows;
  std::istringstream lines(table);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "key,type,value,segment,priority");
  while (std::getline(lines, line)) rows.push_back(line);
  return rows;
}

TEST(RemoteConfigTableTest, LinesArePackedIntoChunksOfAtMostTheLimit) {
  std::string bake;
  // Each line is 47 or 48 characters and is followed by a blank one, so the 60 lines come to 2990
  // characters with line breaks. The filler has no quotes, so doubling cannot change the chunk
  // lengths measured below.
  for (int i = 0; i < 60; ++i) bake += "_dlr\tl9_0\t" + std::to_string(i) + std::string(36, 'x') + "\n\n";
  ASSERT_GE(bake.size(), 2500u);
  const auto rows = tableRows(LevelExportFiles::remoteConfigTable("9", bake));
  ASSERT_GE(rows.size(), 3u);
  std::string joined;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string key = "rc_9_" + std::to_string(i) + ",string,\"";
    ASSERT_EQ(rows[i].rfind(key, 0), 0u) << rows[i];
    const std::string suffix = "\",All Current Users,";
    ASSERT_EQ(rows[i].substr(rows[i].size() - suffix.size()), suffix);
    const std::string chunk = rows[i].substr(key.size(), rows[i].size() - key.size() - suffix.size());
    EXPECT_LE(chunk.size(), LevelExportFiles::kChunkLimit);
    // Lines within a chunk are joined by "[br]", but there is none where one chunk ends and the
    // next begins. Adding it here rebuilds the full sequence.
    joined += (joined.empty() ? "" : "[br]") + chunk;
  }
  std::string withoutBlanks;
  for (const auto& line : linesStarting(bake, "_dlr")) withoutBlanks += (withoutBlanks.empty() ? "" : "[br]") + line;
  EXPECT_EQ(joined, withoutBlanks) << "every line once, in order, blank lines dropped";

  // A line longer than the limit is a chunk of its own; quotes are doubled.
  const std::string longLine(1100, 'y');
  const auto alone = tableRows(LevelExportFiles::remoteConfigTable("n", "a\"b\n" + longLine + "\nc\n"));
  // The short lines on either side of the long one are not merged across it, which would change
  // the order, so three lines give three chunks.
  ASSERT_EQ(alone.size(), 3u);
  EXPECT_EQ(alone[0], "rc_n_0,string,\"a\"\"b\",All Current Users,");
  EXPECT_EQ(alone[1], "rc_n_1,string,\"" + longLine + "\",All Current Users,");

  // From eleven chunks on, the numbers are padded so the keys sort in order.
  std::string many;
  // Two such lines are too long to share a chunk, so twelve lines give twelve chunks.
  for (int i = 0; i < 12; ++i) many += std::string(1000, 'z') + "\n";
  const auto padded = tableRows(LevelExportFiles::remoteConfigTable("n", many));
  ASSERT_EQ(padded.size(), 12u);
  // Without padding, "10" and "11" would sort before "2" as text.
  EXPECT_EQ(padded[0].rfind("rc_n_00,", 0), 0u);
  EXPECT_EQ(padded[11].rfind("rc_n_11,", 0), 0u);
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
  // Guards against a loop over few or no levels, which would pass without testing much.
  ASSERT_GE(levels.size(), 60u);
  bool sawEventLevel = false;
  for (LevelMeta& level : levels) {
    sawEventLevel = sawEventLevel || !level.isMainMap();
    const std::string bake = exporter.levelExport(level, level.itemID, false);
    const auto levelLines = linesStarting(bake, "_dlv3");
    // Has to be an ASSERT, because the next line reads the first element.
    ASSERT_EQ(levelLines.size(), 1u) << level.itemID;
    LevelMeta baked = levelFromLine(levelLines[0]);
    EXPECT_EQ(baked.itemID, level.itemID);
    EXPECT_EQ(levelFields(baked), levelFields(level)) << level.itemID;
    // A new registry for each level keeps tables from an earlier bake from hiding one that is
    // missing here.
    ProceduralBlockRowMeta readBack;
    readBack.bootstrap(bake);
    const auto original = playedRows(board.blockRowControl, level);
    // playedRows adds one marker for each entry, so a longer list means that at least one real row
    // was drawn. Two empty results would otherwise compare as equal.
    EXPECT_GT(original.size(), level.levelSets.size()) << level.itemID;
    EXPECT_EQ(playedRows(readBack, baked), original) << level.itemID;
  }
  EXPECT_TRUE(sawEventLevel);
}

}  // namespace
}  // namespace carom
