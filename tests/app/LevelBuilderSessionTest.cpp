/*
 * Drives the level editor through injected pointer and keyboard input, then checks the labels it
 * shows, the level data it holds and the files it writes. The fixture sets up a headless game, and
 * its helpers step frames after each input so that the next check sees the result. The editor
 * opens on the edit panel, so each session about levels taps Levels before it touches the builder
 * panel. The longest session takes one level from set picking through saving, export and play, and
 * back into a restarted editor.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameSceneNames.h"
#include "app/GameScenes.h"
#include "app/GameSystems.h"
#include "editor/build/LevelEditorBuildPanel.h"
#include "editor/cells/LevelEditorBlockPlace.h"
#include "editor/controller/LevelEditorBoot.h"
#include "editor/controller/LevelEditorController.h"
#include "editor/details/LevelEditorRowDetails.h"
#include "editor/export/LevelExportFiles.h"
#include "editor/info/LevelEditorInfoPanel.h"
#include "editor/info/LevelEditorSpecialInfoPanel.h"
#include "editor/pickers/LevelEditorLoadButton.h"
#include "editor/pickers/LevelEditorLoadPanelController.h"
#include "editor/pickers/LevelPanelButton.h"
#include "editor/pickers/LoadLevelPanel.h"
#include "editor/playfield/LevelEditorPlayfieldEditPanel.h"
#include "editor/snapshots/LevelEditorSetSnapPreview.h"
#include "editor/snapshots/LevelEditorSnapLevelPreview.h"
#include "editor/snapshots/LevelEditorSnapshotRect.h"
#include "editor/store/LevelStore.h"
#include "engine/config/EnvironmentController.h"
#include "engine/random/KuldraRandom.h"
#include "foundation/startup/BuildTimeFlagLoader.h"
#include "foundation/startup/GameFlowController.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelController.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/capture/FrameCapture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/files/Files.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "tests/support/ScreenTaps.h"
#include "tests/support/TestGame.h"
#include "ui/dialogs/InputDialogPanel.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {
// Its own names, apart from the other session tests compiled with it.
namespace levelbuilder {

namespace fs = std::filesystem;

// Waits are counted in frames, and the fixture gives each frame 1/20 second. The common pause of
// kFramesPerSecond / 2 is therefore 10 frames, or half a second of game time.
constexpr int kFramesPerSecond = 20;
constexpr const char* kEditPanel = LevelEditorPlayfieldEditPanel::kPanelName;
constexpr const char* kBuildPanel = LevelEditorBuildPanel::kPanelName;
constexpr const char* kInfoPanel = LevelEditorInfoPanel::kPanelName;

// The pictures go beside the configured folder, not into it: shots/app becomes shots/editor.
fs::path screenshotFolder() { return fs::path(CAROM_SCREENSHOT_FOLDER).parent_path() / "editor"; }

// The editor as `carom --editor` opens it in a 1080 x 1920 window, driven through the pointer and
// keyboard queue: its level builder, the level info panels and the row details.
class LevelBuilderSession : public ::testing::Test {
 protected:
  LevelBuilderSession() : test(1.0 / kFramesPerSecond) {
    // A fixed seed keeps the draws of this generator the same from run to run.
    KuldraRandom::seedUnseeded(20261228);
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, BuildTimeFlagLoader::kDidBootKey);
    test.game().addSystem<InputSystem>();
    test.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 1080, .height = 1920});
    installGameSystems(test.game());
  }

  // Either panel counts as ready, because the editor comes back on the builder panel after a level
  // was played from there. Waiting for the edit panel alone would time out in that case.
  static bool editorReady() {
    auto* boot = findObjectOfType<LevelEditorBoot>();
    return boot != nullptr && boot->hasBooted &&
           (MenuController::panelIsShowing(kEditPanel) || MenuController::panelIsShowing(kBuildPanel));
  }

  bool openEditor() {
    registerGameScenes();
    // The wait gives up after 600 frames, and a scene that fails to load skips it altogether.
    return test.loadScene(GameSceneNames::kEditor) && test.stepUntil(editorReady, 30 * kFramesPerSecond);
  }

  static InputSystem& input() { return *InputSystem::current(); }

  bool tap(RectTransform* element) {
    // Returning false for a null element lets callers pass on the result of a lookup unchecked and
    // assert once on the tap.
    if (element == nullptr || !input().injectClickOn(*element)) return false;
    test.step(3);
    return true;
  }
  bool tap(const char* panel, const char* name) { return tap(ScreenTaps::element(panel, name)); }

  // Selects a field and types over what it shows.
  void type(const char* panel, const char* field, const std::string& text) {
    // A failed assertion in a helper like this one leaves only the helper. The calling session
    // goes on, with the failure recorded. The macro also needs a function that returns void.
    ASSERT_TRUE(tap(panel, field));
    // Press and release each get a frame of their own. At one character per press, twelve presses
    // empty a field of up to twelve characters, so a longer text needs a higher count.
    for (int i = 0; i < 12; ++i) {
      input().injectKey(Key::Backspace, true);
      test.step(1);
      input().injectKey(Key::Backspace, false);
      test.step(1);
    }
    input().injectText(text);
    test.step(3);
  }

  // Answers the text question with the text.
  void answer(const std::string& text) {
    ASSERT_TRUE(MenuController::panelIsShowing(InputDialogPanel::kPanelName));
    // The pauses before typing and after the answer give the dialog time to open and close before
    // more input arrives.
    test.step(kFramesPerSecond / 2);
    type(InputDialogPanel::kPanelName, "Input", text);
    ASSERT_TRUE(tap(InputDialogPanel::kPanelName, "Yes"));
    test.step(kFramesPerSecond / 2);
  }

  // Chooses the saved level from the level file list that Load opens.
  void pickLevelFile(const std::string& id) {
    ASSERT_TRUE(MenuController::panelIsShowing(LoadLevelPanel::kPanelName));
    test.step(kFramesPerSecond / 2);
    for (const auto& button : findObjectOfType<LoadLevelPanel>()->buttons) {
      // Inactive buttons are passed over even if their label matches. The first active match is
      // tapped and ends the search, and running out of buttons reaches the failure below.
      if (button && button->gameObject()->activeSelf() && button->label->text == id) {
        ASSERT_TRUE(tap(button->gameObject()->getComponent<RectTransform>()));
        test.step(kFramesPerSecond / 2);
        return;
      }
    }
    FAIL() << "no saved level " << id;
  }

  // Puts the set in place of the stack's preview through its options and the set picker.
  void replaceSet(std::size_t preview, const std::string& id) {
    LevelEditorSnapLevelPreview* stack = builder()->snapLevelMaker.get();
    ASSERT_NE(stack, nullptr);
    // The bound is checked first because preview indexes activeSets directly two lines on.
    ASSERT_LT(preview, stack->activeSets.size());
    ASSERT_TRUE(tap(stack->activeSets[preview]->myRect.get()));
    test.step(kFramesPerSecond / 2);
    ASSERT_TRUE(tap(kBuildPanel, "Replace"));
    const char* picker = LevelEditorLoadPanelController::kPanelName;
    ASSERT_TRUE(MenuController::panelIsShowing(picker));
    test.step(kFramesPerSecond / 2);
    // Filtering by the id narrows the picker's cards, yet the loop below still asks for an exact
    // name, so a similar id that passes the filter is not picked by mistake.
    type(picker, "NameFilter", id);
    ASSERT_TRUE(tap(picker, "ApplyFilter"));
    test.step(kFramesPerSecond / 2);
    for (const auto& card : findObjectOfType<LevelEditorLoadPanelController>()->buttons) {
      if (card && card->levelName->text == id) {
        ASSERT_TRUE(tap(card->gameObject()->getComponent<RectTransform>()));
        test.step(kFramesPerSecond / 2);
        return;
      }
    }
    FAIL() << "no set " << id << " to pick";
  }

  // Each entry is followed by a semicolon, so {a, b} gives "a;b;" and an empty entry after another
  // one shows up as ";;".
  static std::string joined(const std::vector<std::string>& entries) {
    std::string all;
    for (const std::string& entry : entries) all += entry + ";";
    return all;
  }

  bool tapClose() {
    // The button is looked up by object name alone, not by panel, and it must be active in the
    // hierarchy to be tapped.
    GameObject* close = GameObject::find("EditorCloseButton");
    return close && close->activeInHierarchy() && tap(close->getComponent<RectTransform>());
  }

  static std::string textOf(const char* panel, const char* name) {
    RectTransform* element = ScreenTaps::element(panel, name);
    const Text* text = element ? element->gameObject()->getComponent<Text>() : nullptr;
    // An absent element or one without text gives a marker instead of a crash, so a comparison
    // with the expected label fails and shows what was wrong.
    return text ? text->text : "<missing>";
  }

  static LevelEditorBuildPanel* builder() { return findObjectOfType<LevelEditorBuildPanel>(true); }

  void screenshot(const std::string& name) {
    test.step(kFramesPerSecond / 2);
    RenderSystem* render = RenderSystem::current();
    // The frame is requested before the two steps, so that it can be drawn by the time capture
    // reads it.
    render->requestFrame();
    test.step(2);
    fs::create_directories(screenshotFolder());
    EXPECT_TRUE(FrameCapture::savePng(render->capture(), screenshotFolder() / (name + ".png"))) << name;
  }

  TestGame test;
};

// The sections build on each other: the level saved as 901 is the one that is later edited,
// exported, played and looked up again, so moving a section changes what the following ones start
// from.
TEST_F(LevelBuilderSession, BuildsANewLevelFromSetsSavesPlaysExportsAndFindsItAfterARestart) {
  ASSERT_TRUE(openEditor());
  // Saved in the edit panel, the set has the snapshot its preview shows.
  findObjectOfType<LevelEditorPlayfieldEditPanel>()->loadLevelSetWithID("w2_crates");
  test.step(3);
  ASSERT_TRUE(tap(kEditPanel, "Save"));
  ASSERT_TRUE(tap(kEditPanel, "Levels"));
  ASSERT_TRUE(MenuController::panelIsShowing(kBuildPanel));
  EXPECT_EQ(textOf(kBuildPanel, "LevelLabel"), "1");

  // A name that is no file name is refused; a good one is written, defined at once and listed.
  ASSERT_TRUE(tap(kBuildPanel, "SaveAs"));
  // The name contains a path separator and would point outside the level folder. After the
  // refusal, SaveAs is tapped again to get a new question.
  answer("../901");
  EXPECT_TRUE(test.log().contains("[LevelStore] A level name may hold only"));
  ASSERT_TRUE(tap(kBuildPanel, "SaveAs"));
  answer("901");
  // Loading through the file list shows that the level just saved is listed without a restart.
  ASSERT_TRUE(tap(kBuildPanel, "LoadLevel"));
  pickLevelFile("901");
  EXPECT_EQ(textOf(kBuildPanel, "LevelFileName"), "LEVEL NAME: [_901]");
  // This pointer is used only up to PlayLevel. Play replaces the editor, so the checks after it
  // look up the level anew.
  LevelEditorBuildPanel* panel = builder();
  ASSERT_NE(panel->myLevel, nullptr);
  ASSERT_EQ(panel->myLevel->levelNumber, 901);

  // A shipped set in place of the first one, through the set stack and the set picker.
  replaceSet(0, "w2_crates");
  EXPECT_NE(joined(panel->myLevel->levelSets).find("w2_crates"), std::string::npos);
  EXPECT_EQ(panel->snapLevelMaker->activeSets[0]->levelSetID, "w2_crates");
  // Replacing a set must not leave an empty entry behind in the list.
  EXPECT_EQ(joined(panel->myLevel->levelSets).find(";;"), std::string::npos);
  EXPECT_TRUE(ScreenTaps::element(kBuildPanel, "SaveAsRed") != nullptr);

  // The objective and the hard mark in the info panel; the objective cycles through all six.
  ASSERT_TRUE(tap(kBuildPanel, "LevelInfo"));
  ASSERT_TRUE(MenuController::panelIsShowing(kInfoPanel));
  const std::string first = textOf(kInfoPanel, "ObjectiveLabel");
  // Six presses make one full round, so the label must be back at the one read before.
  for (int press = 0; press < 6; ++press) ASSERT_TRUE(tap(kInfoPanel, "Objective"));
  EXPECT_EQ(textOf(kInfoPanel, "ObjectiveLabel"), first);
  while (panel->myLevel->objectiveMode != LevelObjectiveMode::gems) ASSERT_TRUE(tap(kInfoPanel, "Objective"));
  // The shown name differs from the stored one: the same objective is written as "gems" in the
  // level file checked further down.
  EXPECT_EQ(textOf(kInfoPanel, "ObjectiveLabel"), "ICE CREAMS");
  screenshot("level_info_panel_1080x1920");
  ASSERT_TRUE(tap(kInfoPanel, "DocBlockSettings"));
  ASSERT_TRUE(MenuController::panelIsShowing(LevelEditorSpecialInfoPanel::kPanelName));
  // Searching backwards from position 0 can match only at the very start, so this checks the
  // beginning of the text and leaves the rest free.
  EXPECT_EQ(textOf(LevelEditorSpecialInfoPanel::kPanelName, "DocBlockHeader").rfind("DOC BLOCK LEVEL #901.", 0), 0u);
  screenshot("doc_block_panel_1080x1920");
  // The first tap closes the doc block panel and the second the info panel that opened it, which
  // leads back to the builder.
  ASSERT_TRUE(tapClose());
  ASSERT_TRUE(tapClose());
  ASSERT_TRUE(MenuController::panelIsShowing(kBuildPanel));

  // Star scores from the estimate of the sets: 1, 5, 15, 25 and 50 times its average.
  ASSERT_TRUE(tap(kBuildPanel, "DefaultStars"));
  // The number is copied because it is compared once more after the restart. It must be above
  // zero, or the star checks would hold for scores that were never set.
  const int estimate = panel->scoreAverage;
  ASSERT_GT(estimate, 0);
  // With an estimate of 200, the first star needs 200 points and the third 3000.
  EXPECT_EQ(panel->myLevel->scoreNeededForStar(1), estimate);
  EXPECT_EQ(panel->myLevel->scoreNeededForStar(3), 15 * estimate);
  EXPECT_EQ(textOf(kBuildPanel, "ScoreLabel"), "Score Min - Average: " + std::to_string(estimate) +
                                                   "| MAX value: " + std::to_string(panel->scoreHighestMin));
  screenshot("level_build_panel_1080x1920");

  // The set stack's picture is the level's snapshot.
  ASSERT_TRUE(tap(kBuildPanel, "LevelSnapshot"));
  const auto snapshot = LevelEditorSnapshotRect::levelSnapshotPath("901");
  ASSERT_TRUE(snapshot.has_value());
  EXPECT_TRUE(fs::exists(*snapshot)) << snapshot->string();

  ASSERT_TRUE(tap(kBuildPanel, "SaveAsRed"));
  answer("901");
  const auto saved = Files::readText(LevelStore::levelFolder() / "level_901.txt");
  ASSERT_TRUE(saved.has_value());
  // The file starts with tab-separated fields, among them the level name and the objective chosen
  // above.
  EXPECT_EQ(saved->rfind("_dlv3\t901\tmain\tgems\t", 0), 0u) << *saved;
  EXPECT_NE(saved->find("w2_crates"), std::string::npos);
  EXPECT_NE(ScreenTaps::element(kBuildPanel, "PlayLevel"), nullptr);

  ASSERT_TRUE(tap(kBuildPanel, "Export"));
  const auto exportFolder = LevelExportFiles::exportFolder();
  ASSERT_TRUE(exportFolder.has_value());
  // Export writes the level together with the set it uses, each as a file of its own.
  EXPECT_TRUE(fs::exists(fs::path(*exportFolder) / "level_901.txt"));
  EXPECT_TRUE(fs::exists(fs::path(*exportFolder) / "w2_crates.txt"));

  // Play restarts the game on the saved level and, when it ends, brings the editor back.
  ASSERT_TRUE(tap(kBuildPanel, "PlayLevel"));
  // The director is tested for null before its level number is read, as it may not exist while the
  // game restarts. The wait allows 1200 frames.
  ASSERT_TRUE(test.stepUntil(
      [] {
        PlaytimeOverseer* director = PlaytimeOverseer::instance();
        return GameFlowController::BootstrapHasCompleted && director && director->levelNumber() == 901 &&
               !director->levelIsComplete;
      },
      60 * kFramesPerSecond));
  ASSERT_NE(PlaytimeOverseer::instance()->currentLevel(), nullptr);
  EXPECT_EQ(PlaytimeOverseer::instance()->currentLevel()->objectiveMode, LevelObjectiveMode::gems);
  PlaytimeOverseer::instance()->forceLevelEnd();
  ASSERT_TRUE(test.stepUntil(editorReady, 60 * kFramesPerSecond));

  // The editor opens on the level it showed, which its catalogue has again.
  ASSERT_TRUE(MenuController::panelIsShowing(kBuildPanel));
  EXPECT_EQ(textOf(kBuildPanel, "LevelLabel"), "901");
  // The catalogue is asked here instead of the old panel, so the objective, score and sets
  // compared below must have survived the restart.
  const auto level = LevelController::instance()->levelWithName("901");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->objectiveMode, LevelObjectiveMode::gems);
  EXPECT_EQ(level->scoreNeededForStar(1), estimate);
  EXPECT_NE(joined(level->levelSets).find("w2_crates"), std::string::npos);
}

// Covers a level whose name yields no number: it is played under kTestLevelNumber instead.
TEST_F(LevelBuilderSession, ALevelWithoutANumberPlaysAsTheTestLevelOfItsBake) {
  ASSERT_TRUE(openEditor());
  ASSERT_TRUE(tap(kEditPanel, "Levels"));
  // Level 1 saved under a name of letters, and shown by that name.
  ASSERT_TRUE(tap(kBuildPanel, "SaveAs"));
  answer("sketch");
  ASSERT_TRUE(tap(kBuildPanel, "LoadLevel"));
  pickLevelFile("sketch");
  ASSERT_EQ(builder()->myLevel->levelID, "sketch");
  ASSERT_TRUE(tap(kBuildPanel, "PlayLevel"));
  // The bake must be on disk within the few frames the tap steps, before the wait for the game
  // begins.
  EXPECT_TRUE(fs::exists(LevelStore::bakeFolder() / "levelBake_-17.txt"));
  ASSERT_TRUE(test.stepUntil(
      [] {
        PlaytimeOverseer* director = PlaytimeOverseer::instance();
        return GameFlowController::BootstrapHasCompleted && director &&
               director->levelNumber() == LevelEditorBuildPanel::kTestLevelNumber && !director->levelIsComplete;
      },
      60 * kFramesPerSecond));
}

TEST_F(LevelBuilderSession, StepsThroughRevisionsAndKeepsToTheLevelsThatExist) {
  ASSERT_TRUE(openEditor());
  ASSERT_TRUE(tap(kEditPanel, "Levels"));
  // The builder starts on level 1, so four steps lead to level 5.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(tap(kBuildPanel, "NextLevel"));
  EXPECT_EQ(textOf(kBuildPanel, "LevelLabel"), "5");
  // Two revisions of level 5, each made from the one shown.
  ASSERT_EQ(textOf(kBuildPanel, "CreateRevision Label"), "CREATE REV: a");
  // The button names the letter it will give next. The first press makes 5a and shows it, and the
  // second makes 5b from that.
  ASSERT_TRUE(tap(kBuildPanel, "CreateRevision"));
  EXPECT_EQ(textOf(kBuildPanel, "LevelLabel"), "5a");
  ASSERT_TRUE(tap(kBuildPanel, "CreateRevision"));
  EXPECT_EQ(textOf(kBuildPanel, "LevelLabel"), "5b");

  // Promoting a revision swaps it with its base level, which then shows; a base level has none to promote.
  builder()->myLevel->setStarScore(1, 4321);
  // The odd score was set on 5b to make it recognisable. After the swap level 5 must carry 4321
  // and 5b must not, which tells a swap from a plain copy.
  ASSERT_TRUE(tap(kBuildPanel, "PromoteRevision"));
  EXPECT_EQ(textOf(kBuildPanel, "LevelLabel"), "5");
  EXPECT_EQ(LevelController::instance()->levelWithName("5")->scoreNeededForStar(1), 4321);
  EXPECT_NE(LevelController::instance()->levelWithName("5b")->scoreNeededForStar(1), 4321);
  EXPECT_EQ(ScreenTaps::element(kBuildPanel, "PromoteRevision"), nullptr);
  // From 5 the first step shows 5a and the second 5b, where the walk below begins.
  ASSERT_TRUE(tap(kBuildPanel, "NextLevel"));
  ASSERT_TRUE(tap(kBuildPanel, "NextLevel"));
  EXPECT_EQ(textOf(kBuildPanel, "LevelLabel"), "5b");

  // Presses the button once for each expected label and compares after every press, so a wrong
  // stop is reported where it happens.
  const auto walk = [this](const char* button, std::initializer_list<const char*> expected) {
    for (const char* label : expected) {
      ASSERT_TRUE(tap(kBuildPanel, button));
      EXPECT_EQ(textOf(kBuildPanel, "LevelLabel"), label) << button;
    }
  };
  // Revisions sit between their level and the next one: back from 5b come 5a, 5 and 4, and forward
  // the same stops lead on to 6.
  walk("PreviousLevel", {"5a", "5", "4"});
  walk("NextLevel", {"5", "5a", "5b", "6"});

  // Setting the index jumps near the lower end without tapping all the way. From 2 the first press
  // gives 1, and the second stays there.
  builder()->levelIndex = 2;
  walk("PreviousLevel", {"1", "1"});
  const int highest = LevelController::instance()->highestAvailableLevel(std::nullopt);
  builder()->levelIndex = highest - 1;
  // The temporary string lives until the end of this statement, so the pointer taken from it stays
  // valid throughout the call.
  walk("NextLevel", {std::to_string(highest).c_str()});
  ASSERT_TRUE(tap(kBuildPanel, "NextLevel"));
  EXPECT_EQ(textOf(kBuildPanel, "LevelLabel"), std::to_string(highest));

  // The tag lines list the revisions after their level, and mark them.
  ASSERT_TRUE(tap(kBuildPanel, "TagLines"));
  const auto tags = Files::readText(test.dataFolder() / "editor" / "allTags.txt");
  ASSERT_TRUE(tags.has_value());
  // The leading line break ties the match to the start of a line, so the line of level 15 is not
  // taken for level 5. The second column is empty for a base level and holds the letter for a
  // revision.
  const auto five = tags->find("\n5\t\t\t");
  const auto fiveA = tags->find("\n5\ta\t\t");
  ASSERT_NE(five, std::string::npos);
  ASSERT_NE(fiveA, std::string::npos);
  EXPECT_LT(five, fiveA);
  EXPECT_NE(tags->find("has_revisions", fiveA), std::string::npos);
  // The first line has no line break before it, so level 1 is looked for at position 0 instead.
  EXPECT_EQ(tags->rfind("1\t\t\t", 0), 0u);
}

TEST_F(LevelBuilderSession, ASetSavedInTheEditPanelAsksForTheShownLevelToBeSavedAgain) {
  ASSERT_TRUE(openEditor());
  ASSERT_TRUE(tap(kEditPanel, "Levels"));
  // This is a copy, so the comparison at the end would notice if the builder changed its own list.
  const std::vector<std::string> sets = builder()->myLevel->levelSets;
  ASSERT_FALSE(builder()->snapLevelMaker->activeSets.empty());
  const std::string setID = builder()->snapLevelMaker->activeSets[0]->levelSetID;
  ASSERT_FALSE(setID.empty());
  EXPECT_EQ(ScreenTaps::element(kBuildPanel, "SaveAsRed"), nullptr);

  ASSERT_TRUE(tap(kBuildPanel, "EditSets"));
  ASSERT_TRUE(MenuController::panelIsShowing(kEditPanel));
  // Loading and saving the set without an edit is enough to make the builder ask for a new save.
  findObjectOfType<LevelEditorPlayfieldEditPanel>()->loadLevelSetWithID(setID);
  test.step(3);
  ASSERT_TRUE(tap(kEditPanel, "Save"));
  ASSERT_TRUE(tap(kEditPanel, "Levels"));
  EXPECT_TRUE(test.log().contains("NEED TO REFRESH LEVEL SETS AND SET SAVE!"));
  EXPECT_NE(ScreenTaps::element(kBuildPanel, "SaveAsRed"), nullptr);
  // The set ids stay as they were, and no set in the stack is still marked dirty on return,
  // although the red button is now offered.
  EXPECT_EQ(builder()->myLevel->levelSets, sets);
  EXPECT_FALSE(builder()->snapLevelMaker->hasDirtySets());
}

TEST_F(LevelBuilderSession, RowDetailsAddAKindThroughThePickerAndWriteItWhenClosed) {
  ASSERT_TRUE(openEditor());
  ASSERT_TRUE(tap(kEditPanel, "New"));
  auto* editor = LevelEditorController::instance();
  // New leaves this slot without a row, so the row found later can only come from opening its
  // details.
  ASSERT_EQ(editor->rowAtIndex(4), nullptr);
  ASSERT_TRUE(tap(kEditPanel, "ROW_4"));
  test.step(kFramesPerSecond / 2);
  const char* details = LevelEditorRowDetails::kPanelName;
  ASSERT_TRUE(MenuController::panelIsShowing(details));
  // The empty slot got the template row, with its tables.
  ASSERT_NE(editor->rowAtIndex(4), nullptr);
  ASSERT_NE(editor->blocksAtIndex(4), nullptr);

  ASSERT_TRUE(tap(details, "AddKind"));
  ASSERT_NE(ScreenTaps::element(details, "BlockPicker"), nullptr);
  // A kind the row does not draw yet.
  GameObject* picker = GameObject::find("PickerGrid");
  ASSERT_NE(picker, nullptr);
  LevelEditorBlockPlace* unused = nullptr;
  // Takes the first picker cell whose kind has weight 0 in row 4. Children without a block
  // component are passed over, and the weight read after closing is then known to come from this
  // choice.
  for (Transform* child : picker->transform()->children()) {
    auto* cell = child->gameObject()->getComponent<LevelEditorBlockPlace>();
    if (cell && editor->blocksAtIndex(4)->weightForType(cell->blockType()) == 0) {
      unused = cell;
      break;
    }
  }
  ASSERT_NE(unused, nullptr);
  // The kind is read before the tap, since the picker closes on it and the cell may not be usable
  // afterwards.
  const BlockType kind = unused->blockType();
  ASSERT_TRUE(tap(unused->gameObject()->getComponent<RectTransform>()));
  EXPECT_EQ(ScreenTaps::element(details, "BlockPicker"), nullptr);
  screenshot("row_details_panel_1080x1920");

  // Closing the panel comes before the last check because the controller's table is expected to
  // hold the added weight once the details are closed.
  ASSERT_TRUE(tapClose());
  EXPECT_EQ(editor->blocksAtIndex(4)->weightForType(kind), LevelEditorRowDetails::kAddedWeight);
}

}  // namespace levelbuilder
}  // namespace
}  // namespace carom
