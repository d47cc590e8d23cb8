#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameSceneNames.h"
#include "app/GameScenes.h"
#include "app/GameSystems.h"
#include "editor/cells/LevelEditorBlockPlace.h"
#include "editor/controller/LevelEditorBoot.h"
#include "editor/controller/LevelEditorController.h"
#include "editor/pickers/LevelEditorLoadButton.h"
#include "editor/pickers/LevelEditorLoadPanelController.h"
#include "editor/playfield/LevelEditorPlayfield.h"
#include "editor/playfield/LevelEditorPlayfieldEditPanel.h"
#include "editor/playfield/LevelSetFiles.h"
#include "engine/config/EnvironmentController.h"
#include "engine/random/KuldraRandom.h"
#include "foundation/startup/BuildTimeFlagLoader.h"
#include "foundation/startup/GameFlowController.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/rows/ProceduralBlockRowMeta.h"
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
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

constexpr int kFramesPerSecond = 20;
constexpr const char* kPanel = LevelEditorPlayfieldEditPanel::kPanelName;

fs::path screenshotFolder() { return fs::path(CAROM_SCREENSHOT_FOLDER).parent_path() / "editor"; }

// The editor opened as `carom --editor` opens it, in a window of the given size, and driven
// through the pointer and keyboard queue.
class EditorSession : public ::testing::Test {
 protected:
  EditorSession() : test(1.0 / kFramesPerSecond) {
    KuldraRandom::seedUnseeded(20261228);
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, BuildTimeFlagLoader::kDidBootKey);
    test.game().addSystem<InputSystem>();
    test.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 1080, .height = 1920});
    installGameSystems(test.game());
  }

  static bool editorReady() {
    auto* boot = findObjectOfType<LevelEditorBoot>();
    return boot != nullptr && boot->hasBooted && MenuController::panelIsShowing(kPanel);
  }

  bool openEditor() {
    registerGameScenes();
    return test.loadScene(GameSceneNames::kEditor) && test.stepUntil(editorReady, 30 * kFramesPerSecond);
  }

  static InputSystem& input() { return *InputSystem::current(); }

  bool tap(RectTransform* element) {
    if (element == nullptr || !input().injectClickOn(*element)) return false;
    test.step(3);
    return true;
  }
  bool tap(const char* name) { return tap(ScreenTaps::element(kPanel, name)); }

  // Selects the set id field and types over what it shows.
  void typeSetID(const std::string& text) {
    ASSERT_TRUE(tap("SetID"));
    // The field takes one key press a frame.
    for (int i = 0; i < 24; ++i) {
      input().injectKey(Key::Backspace, true);
      test.step(1);
      input().injectKey(Key::Backspace, false);
      test.step(1);
    }
    input().injectText(text);
    test.step(3);
  }

  // Load opens the set picker; the set is chosen there among the first page's sets.
  void loadThroughPicker(const std::string& setID) {
    ASSERT_TRUE(tap("Load"));
    test.step(kFramesPerSecond);
    ASSERT_TRUE(MenuController::panelIsShowing(LevelEditorLoadPanelController::kPanelName));
    RectTransform* choice = nullptr;
    for (auto* button : findObjectsOfType<LevelEditorLoadButton>()) {
      if (button->levelName->text == setID) choice = button->gameObject()->getComponent<RectTransform>();
    }
    ASSERT_TRUE(tap(choice)) << setID;
    ASSERT_TRUE(test.stepUntil(editorReady, 10 * kFramesPerSecond));
    test.step(kFramesPerSecond / 2);
  }

  // Palette tile k: the empty tile, the procedural tile, then one tile per icon.
  static RectTransform* paletteTile(std::size_t k) {
    GameObject* palette = GameObject::find("Palette");
    if (palette == nullptr || k >= palette->transform()->childCount()) return nullptr;
    return palette->transform()->child(k)->gameObject()->getComponent<RectTransform>();
  }

  static LevelEditorBlockPlace* boardCell(int column, int row) {
    auto* board = findObjectOfType<LevelEditorPlayfield>();
    return board ? board->blockAt(column, row) : nullptr;
  }

  bool tapCell(int column, int row) {
    LevelEditorBlockPlace* cell = boardCell(column, row);
    return cell != nullptr && tap(cell->gameObject()->getComponent<RectTransform>());
  }

  void screenshot(const std::string& name) {
    test.step(kFramesPerSecond / 2);
    RenderSystem* render = RenderSystem::current();
    render->requestFrame();
    test.step(2);
    fs::create_directories(screenshotFolder());
    EXPECT_TRUE(FrameCapture::savePng(render->capture(), screenshotFolder() / (name + ".png"))) << name;
  }

  TestGame test;
};

TEST_F(EditorSession, PaintsAShippedSetSavesPlaysItAndComesBackWithTheEdit) {
  ASSERT_TRUE(openEditor());
  loadThroughPicker("w1_intro");
  // The set's first row is hand-placed: "none none square square square none none".
  ASSERT_NE(boardCell(-3, 0), nullptr);
  EXPECT_EQ(boardCell(-1, 0)->blockType(), BlockType::square);
  EXPECT_EQ(boardCell(-3, 0)->blockType(), BlockType::none);

  // The third tile is the first icon of the set: a plain square.
  ASSERT_TRUE(tap(paletteTile(2)));
  ASSERT_TRUE(tapCell(-3, 0));
  ASSERT_TRUE(tapCell(3, 0));
  EXPECT_EQ(boardCell(-3, 0)->blockType(), BlockType::square);
  EXPECT_EQ(boardCell(3, 0)->blockType(), BlockType::square);

  // The first row's button dragged onto the top row's copies the row there.
  auto* bottomButton = ScreenTaps::element(kPanel, "ROW_0");
  auto* topButton = ScreenTaps::element(kPanel, "ROW_13");
  ASSERT_NE(bottomButton, nullptr);
  ASSERT_NE(topButton, nullptr);
  input().injectDrag(bottomButton->screenRect().center(), topButton->screenRect().center(), 8);
  test.step(12);
  EXPECT_EQ(boardCell(-3, 13)->blockType(), BlockType::square);
  screenshot("edit_panel_1080x1920");

  typeSetID("My Test Set");
  ASSERT_TRUE(tap("Save"));
  const fs::path saved = test.dataFolder() / "editor" / "levels" / "my_test_set.txt";
  ASSERT_TRUE(fs::exists(saved));
  const auto text = Files::readText(saved);
  ASSERT_TRUE(text.has_value());
  ProceduralBlockRowMeta records;
  records.bootstrap(*text);
  const auto firstRow = records.levelRowFor("my_test_set", 0);
  ASSERT_NE(firstRow, nullptr);
  const auto cells = records.specificForRow(*firstRow);
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->blockAtPosition(-3), "square");
  EXPECT_EQ(cells->blockAtPosition(3), "square");

  // Play saves, restarts the game on the set and, when the level ends, opens the editor again.
  ASSERT_TRUE(tap("Play"));
  ASSERT_TRUE(test.stepUntil(
      [] {
        PlaytimeOverseer* director = PlaytimeOverseer::instance();
        return GameFlowController::BootstrapHasCompleted && director && director->levelMap() == "editortest" &&
               !director->levelIsComplete;
      },
      60 * kFramesPerSecond));
  PlaytimeOverseer::instance()->forceLevelEnd();
  ASSERT_TRUE(test.stepUntil(editorReady, 60 * kFramesPerSecond));
  EXPECT_EQ(boardCell(-3, 0)->blockType(), BlockType::square);
  EXPECT_EQ(boardCell(3, 13)->blockType(), BlockType::square);
}

TEST_F(EditorSession, PaintsANewSetAndSavesItUnderTheNormalisedId) {
  ASSERT_TRUE(openEditor());
  ASSERT_TRUE(tap("New"));
  auto* editor = LevelEditorController::instance();
  EXPECT_EQ(editor->rowAtIndex(5), nullptr);
  GameObject* rowFive = GameObject::find("ROW_5");
  ASSERT_NE(rowFive, nullptr);
  EXPECT_FALSE(rowFive->transform()->find("SpecificMarker")->gameObject()->activeSelf());

  // A plain brush on an empty slot makes it a hand-placed row.
  ASSERT_TRUE(tap(paletteTile(2)));
  ASSERT_TRUE(tapCell(0, 5));
  ASSERT_NE(editor->rowAtIndex(5), nullptr);
  EXPECT_TRUE(editor->rowAtIndex(5)->isSpecificRow());
  EXPECT_TRUE(rowFive->transform()->find("SpecificMarker")->gameObject()->activeSelf());
  EXPECT_EQ(boardCell(0, 5)->blockType(), BlockType::square);

  // An angle pressed with an angle turns by a quarter.
  ASSERT_TRUE(tap(paletteTile(3)));
  ASSERT_TRUE(tapCell(1, 5));
  ASSERT_TRUE(tapCell(1, 5));
  EXPECT_EQ(boardCell(1, 5)->blockType(), BlockType::angle);
  EXPECT_EQ(boardCell(1, 5)->currentAngle(), 90.0f);
  EXPECT_EQ(editor->specificAtIndex(5)->blockAtPosition(1), "angle:90");

  // A set id that would leave the editor's folder is refused.
  typeSetID("../outside");
  ASSERT_TRUE(tap("Save"));
  EXPECT_FALSE(fs::exists(test.dataFolder() / "editor" / "outside.txt"));
  EXPECT_TRUE(test.log().contains("[LevelEditorPlayfieldEditPanel] A set id may hold only"));

  typeSetID("Fresh Rows");
  ASSERT_TRUE(tap("Save"));
  ASSERT_TRUE(tap("Save"));
  EXPECT_TRUE(fs::exists(test.dataFolder() / "editor" / "levels" / "fresh_rows.txt"));
  EXPECT_EQ(ScreenTaps::element(kPanel, "SetID Text")->gameObject()->getComponent<Text>()->text, "fresh_rows");
  // The set is defined at once, its hand-placed row at the bottom.
  const auto saved = editor->factory->rowForLevel("fresh_rows", 0);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(editor->factory->specificForRow(*saved)->blockAtPosition(1), "angle:90");
  test.step(kFramesPerSecond);
  EXPECT_EQ(GameObject::find("FeedbackLine")->getComponent<Text>()->text, "SAVED: fresh_rows");
}

TEST_F(EditorSession, ShowsTheEditPanelInALandscapeWindow) {
  RenderSystem::current()->resize(1920, 1080);
  ASSERT_TRUE(openEditor());
  loadThroughPicker("w2_crates");
  screenshot("edit_panel_1920x1080");

  // The board is whole on the screen.
  auto* board = GameObject::find("Board")->getComponent<RectTransform>();
  const Rect drawn = board->screenRect();
  EXPECT_GE(drawn.xMin(), 0.0f);
  EXPECT_GE(drawn.yMin(), 0.0f);
  EXPECT_LE(drawn.xMin() + drawn.width, 1920.0f);
  EXPECT_LE(drawn.yMin() + drawn.height, 1080.0f);
}

}  // namespace
}  // namespace carom
