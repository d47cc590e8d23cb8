/*
 * Writes a level patch file in an old form, presses the repair button of the build panel twice,
 * and checks that the first press rewrites the file and the second leaves its text alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/build/LevelEditorBuildPanel.h"
#include "editor/frame/LevelEditorFeedbackText.h"
#include "editor/playfield/LevelEditorPlayfieldEditPanel.h"
#include "editor/store/LevelPatchRepair.h"
#include "editor/store/LevelStore.h"
#include "platform/canvas/Text.h"
#include "platform/core/Objects.h"
#include "platform/files/Files.h"
#include "tests/app/EditorSessionFixture.h"

namespace carom {
namespace {

class LevelPatchRepairSession : public testing::EditorSessionFixture {
 protected:
  static std::string feedbackLine() {
    const auto* line = findObjectOfType<LevelEditorFeedbackText>();
    // The placeholder makes a missing label fail the text comparison with a readable message
    // instead of dereferencing null.
    return line && line->feedbackDisplay ? line->feedbackDisplay->text : "<missing>";
  }
};

TEST_F(LevelPatchRepairSession, TheBuildPanelsRepairButtonRewritesAnOldPatchFileOnlyOnce) {
  ASSERT_TRUE(openEditor());
  const auto file = LevelStore::levelFolder() / "levelPatch_old.txt";
  const std::string old = "defineLevel\t7\tclearall\t100\t200\t20\t300\t0\t0\t0\t0\t2\t1\t4\t0\tw1_intro\n";
  ASSERT_TRUE(Files::createFolder(file.parent_path()));
  ASSERT_TRUE(Files::writeText(file, old));
  ASSERT_TRUE(tap(LevelEditorPlayfieldEditPanel::kPanelName, "Levels"));
  ASSERT_TRUE(MenuController::panelIsShowing(LevelEditorBuildPanel::kPanelName));

  ASSERT_TRUE(tap(LevelEditorBuildPanel::kPanelName, "FixLevelPatch"));
  test.step(kFramesPerSecond / 2);
  EXPECT_EQ(feedbackLine(), "FIXED FILES: 1");
  const auto repaired = Files::readText(file);
  // The expected text comes from the repair function itself, so this checks that the button writes
  // that result to disk. The next check rules out a repair that returns its input unchanged.
  EXPECT_EQ(repaired, LevelPatchRepair::repairedText(old));
  EXPECT_NE(repaired, old);
  screenshot("build_panel_fix_level_patch");

  // The file now holds repaired text, so this press must leave it exactly as it is.
  ASSERT_TRUE(tap(LevelEditorBuildPanel::kPanelName, "FixLevelPatch"));
  EXPECT_EQ(Files::readText(file), repaired);
}

}  // namespace
}  // namespace carom
