/*
 * Checks how level sets are kept as files and how the report on their use is laid out. A typed
 * name goes through normalisedID, and isSafeID then decides whether the result may name a file.
 * Only the save test needs a TestGame, for its data folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/playfield/LevelSetFiles.h"
#include "editor/playfield/LevelSetReport.h"
#include "platform/files/Files.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// In these cases normalising lowers letters and turns spaces into underscores; other characters
// pass through, so "../escape" arrives unchanged and is left to isSafeID to refuse.
TEST(LevelSetFiles, TypedIdsAreNormalisedAndOnlySafeOnesBecomeFiles) {
  struct Case {
    const char* typed;
    const char* id;
    bool safe;
  };
  const Case cases[] = {
      {"My Test Set", "my_test_set", true},
      {"w1_intro", "w1_intro", true},
      {"set-2", "set-2", true},
      {"../escape", "../escape", false},
      {"a/b", "a/b", false},
      {"tab\tline", "tab\tline", false},
      {"", "", false},
      {"semi;colon", "semi;colon", false},
  };
  for (const Case& c : cases) {
    const std::string id = LevelSetFiles::normalisedID(c.typed);
    EXPECT_EQ(id, c.id) << c.typed;
    EXPECT_EQ(LevelSetFiles::isSafeID(id), c.safe) << c.typed;
  }
}

TEST(LevelSetFiles, ASaveReplacesTheFileInTheEditorsFolderAndRefusesUnsafeIds) {
  TestGame test;
  ASSERT_TRUE(LevelSetFiles::save("mine", "first\n"));
  ASSERT_TRUE(LevelSetFiles::save("mine", "second\n"));
  EXPECT_EQ(LevelSetFiles::folder(), test.dataFolder() / "editor" / "levels");
  EXPECT_EQ(Files::readText(test.dataFolder() / "editor" / "levels" / "mine.txt"), "second\n");
  EXPECT_EQ(LevelSetFiles::savedText("mine"), "second\n");
  EXPECT_FALSE(LevelSetFiles::save("../mine", "x"));
  // "../mine" would land one folder above levels, so that is where a stray file is looked for.
  EXPECT_FALSE(Files::exists(test.dataFolder() / "editor" / "mine.txt"));
  // This path leads back to the file saved above, so an empty result means the id was refused, not
  // that the file was missing.
  EXPECT_EQ(LevelSetFiles::savedText("../levels/mine"), std::nullopt);
}

TEST(LevelSetReport, UnusedSetsComeFirstThenTheUsedOnesWithTheirLevels) {
  const auto levels = [](const std::string& set) {
    if (set == "b_used") return std::vector<std::string>{"3", "12"};
    if (set == "D_used") return std::vector<std::string>{"main_4"};
    return std::vector<std::string>{};
  };
  // Names sort without regard to case: b_used precedes D_used, though 'D' comes before 'b' in byte
  // order.
  EXPECT_EQ(LevelSetReport::build({"D_used", "c_spare", "b_used", "a_spare"}, levels),
            "a_spare:[NONE] ***\nc_spare:[NONE] ***\n\nb_used:[\"3\",\"12\"]\nD_used:[\"main_4\"]");
  // With every set in use the first section is empty and a line break starts the report.
  EXPECT_EQ(LevelSetReport::build({"b_used", "D_used"}, levels), "\nb_used:[\"3\",\"12\"]\nD_used:[\"main_4\"]");
}

}  // namespace
}  // namespace carom
