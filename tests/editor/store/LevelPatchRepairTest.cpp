/*
 * Checks the repair that inserts a missing ball count into saved level lines, at four levels: one
 * line, the reader that parses the line, a whole text, and the files of the level folder. Two
 * constants, one line before and after the repair, feed all four levels, so a change to the line
 * format starts there. Running the repair a second time must change nothing, which the line, text
 * and folder tests check by repeating it on its own result.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/store/LevelPatchRepair.h"
#include "editor/store/LevelStore.h"
#include "engine/commands/Command.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/files/Files.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// A version 1 level line from before the ball count had its field: field 11 is the start row
// advance (2), then row advance 1, base HP offset 4, objective count 0 and the level sets.
constexpr const char* kOldLine = "defineLevel\t7\tclearall\t100\t200\t20\t300\t0\t0\t0\t0\t2\t1\t4\t0\tw1_a\tw1_b";
// The repair puts in an empty field and then the count 3, hence the two tabs after field 10. Since
// the reader skips empty fields, 3 becomes field 11 and the old value 2 moves to field 12.
constexpr const char* kRepairedLine =
    "defineLevel\t7\tclearall\t100\t200\t20\t300\t0\t0\t0\t0\t\t3\t2\t1\t4\t0\tw1_a\tw1_b";

// Each case runs the repair twice: the first result must match the table, and the second must
// equal the first.
TEST(LevelPatchRepair, OldLevelLinesGainTheBallCountOnceAndOtherLinesStayAsTheyAre) {
  struct Case {
    const char* name;
    std::string line;
    std::string repaired;
  };
  // The case with an old start row advance of 3 shows why the empty field matters. Its field 11 is
  // already 3, so the value alone cannot tell an old line from a repaired one.
  const Case cases[] = {
      {"old line", kOldLine, kRepairedLine},
      {"already repaired", kRepairedLine, kRepairedLine},
      {"carriage return kept", std::string(kOldLine) + "\r", std::string(kRepairedLine) + "\r"},
      // Empty fields do not count, so the count goes in front of the reader's field 11.
      {"empty field before", "defineLevel\t7\t\tclearall\t1\t2\t3\t4\t5\t6\t7\t8\t9",
       "defineLevel\t7\t\tclearall\t1\t2\t3\t4\t5\t6\t7\t8\t\t3\t9"},
      {"old start row advance of 3", "defineLevel\t7\tclearall\t1\t2\t3\t4\t5\t6\t7\t8\t3\t1",
       "defineLevel\t7\tclearall\t1\t2\t3\t4\t5\t6\t7\t8\t\t3\t3\t1"},
      {"no field 11", "defineLevel\t7\tclearall\t1\t2\t3\t4\t5\t6\t7\t8",
       "defineLevel\t7\tclearall\t1\t2\t3\t4\t5\t6\t7\t8"},
      {"longer command name", "defineLevelPatternUnlock\ta\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11",
       "defineLevelPatternUnlock\ta\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11"},
      {"version 3 line", "_dlv3\t7\tmain\tclearall\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10",
       "_dlv3\t7\tmain\tclearall\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10"},
      {"empty line", "", ""},
  };
  for (const Case& c : cases) {
    const std::string once = LevelPatchRepair::repairedLine(c.line);
    EXPECT_EQ(once, c.repaired) << c.name;
    EXPECT_EQ(LevelPatchRepair::repairedLine(once), once) << c.name;
  }
}

// The old line is read by today's reader on purpose, so its values land one field too early:
// startingBallCount gets the start row advance 2, startRowAdvance gets 1, rowAdvance gets 4. After
// the repair each of these must turn up one member later.
TEST(LevelPatchRepair, TheRepairedLineReadsTheCountAndEveryLaterFieldWhereTheReaderLooks) {
  const LevelMeta old(Command(kOldLine, true, true, false), 1);
  const LevelMeta repaired(Command(LevelPatchRepair::repairedLine(kOldLine), true, true, false), 1);
  EXPECT_EQ(repaired.startingBallCount, 3);
  EXPECT_EQ(repaired.startRowAdvance, old.startingBallCount);
  EXPECT_EQ(repaired.rowAdvance, old.startRowAdvance);
  EXPECT_EQ(repaired.baseHPOffset, old.rowAdvance);
  EXPECT_EQ(repaired.objectiveCount, old.baseHPOffset);
  // Compared with literal names, because in the old line the first set name stands where the
  // reader expects the objective count.
  EXPECT_EQ(repaired.levelSets, (std::vector<std::string>{"w1_a", "w1_b"}));
  EXPECT_EQ(repaired.starScoreCount, old.starScoreCount);
  EXPECT_EQ(repaired.levelMoves, old.levelMoves);
}

// A carriage return belongs to the line and stays in front of the line feed. Empty text has no
// line to end, so it gains no line feed.
TEST(LevelPatchRepair, TextsEndEveryLineWithOneLineFeedAndARepairedTextStaysTheSame) {
  struct Case {
    const char* name;
    std::string text;
    std::string repaired;
  };
  const Case cases[] = {
      {"empty", "", ""},
      {"last line without a line feed", std::string("// old\n") + kOldLine,
       std::string("// old\n") + kRepairedLine + "\n"},
      {"last line with one", std::string(kOldLine) + "\n", std::string(kRepairedLine) + "\n"},
      {"empty lines kept", std::string("\n") + kOldLine + "\n\n", std::string("\n") + kRepairedLine + "\n\n"},
      {"windows line ends", std::string(kOldLine) + "\r\n_hdlv\t7\r\n",
       std::string(kRepairedLine) + "\r\n_hdlv\t7\r\n"},
  };
  for (const Case& c : cases) {
    const std::string once = LevelPatchRepair::repairedText(c.text);
    EXPECT_EQ(once, c.repaired) << c.name;
    EXPECT_EQ(LevelPatchRepair::repairedText(once), once) << c.name;
  }
}

TEST(LevelPatchRepair, OnlyThePatchFilesOfTheLevelStoreAreRewrittenAndASecondRunChangesNothing) {
  TestGame test;
  EXPECT_EQ(LevelPatchRepair::fixLevelPatch(), 0);  // no level folder yet

  const auto folder = LevelStore::levelFolder();
  ASSERT_TRUE(Files::createFolder(folder));
  // This text would change under the repair, so finding it untouched later proves that the file
  // was skipped.
  const std::string saved = std::string(kOldLine) + "\n";
  ASSERT_TRUE(Files::writeText(folder / "levelPatch_w1.txt", std::string(kOldLine) + "\n_hdlv\t7"));
  ASSERT_TRUE(Files::writeText(folder / "levelPatch2.txt", kRepairedLine));
  ASSERT_TRUE(Files::writeText(folder / "level_7.txt", saved));
  ASSERT_TRUE(Files::writeText(folder / "oldlevelPatch.txt", saved));

  // Both names starting with levelPatch count, even levelPatch2.txt, whose line was already
  // repaired and which gains just its final line feed.
  EXPECT_EQ(LevelPatchRepair::fixLevelPatch(), 2);
  const std::string repaired = std::string(kRepairedLine) + "\n_hdlv\t7\n";
  EXPECT_EQ(Files::readText(folder / "levelPatch_w1.txt"), repaired);
  EXPECT_EQ(Files::readText(folder / "levelPatch2.txt"), std::string(kRepairedLine) + "\n");
  EXPECT_EQ(Files::readText(folder / "level_7.txt"), saved);
  EXPECT_EQ(Files::readText(folder / "oldlevelPatch.txt"), saved);
  EXPECT_TRUE(test.log().contains("FIX FILE " + (folder / "levelPatch_w1.txt").string()));
  EXPECT_FALSE(LevelPatchRepair::fixFile(folder / "levelPatch_gone.txt"));

  // The result counts the patch files handled, not those that changed, so it is 2 again although
  // the contents stay the same.
  EXPECT_EQ(LevelPatchRepair::fixLevelPatch(), 2);
  EXPECT_EQ(Files::readText(folder / "levelPatch_w1.txt"), repaired);
  EXPECT_EQ(Files::readText(folder / "levelPatch2.txt"), std::string(kRepairedLine) + "\n");
}

}  // namespace
}  // namespace carom
