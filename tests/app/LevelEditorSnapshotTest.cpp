#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "editor/cells/LevelEditorBlockPlace.h"
#include "editor/controller/LevelEditorController.h"
#include "editor/frame/LevelEditorCloseButton.h"
#include "editor/playfield/LevelEditorPlayfield.h"
#include "editor/playfield/LevelEditorPlayfieldEditPanel.h"
#include "editor/snapshots/LevelEditorRowNumbers.h"
#include "editor/snapshots/LevelEditorSetSnapPreview.h"
#include "editor/snapshots/LevelEditorSnapLevelPreview.h"
#include "editor/snapshots/LevelEditorSnapTextureLibrary.h"
#include "editor/snapshots/LevelEditorSnapshotRect.h"
#include "editor/snapshots/LevelEditorSnapshotTemplates.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/files/Files.h"
#include "platform/net/DownloadedTexture.h"
#include "tests/app/EditorSessionFixture.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSnapEditPanel = LevelEditorPlayfieldEditPanel::kPanelName;

std::optional<DownloadedTexture> readSnapshotPng(const fs::path& path) {
  const auto bytes = Files::readBytes(path);
  return bytes ? DownloadedTexture::decode(*bytes) : std::nullopt;
}

// Rows [top, top + height) of an image, as bytes.
std::vector<std::uint8_t> pixelRows(const std::vector<std::uint8_t>& rgba, int width, int top, int height) {
  const auto begin = rgba.begin() + static_cast<std::ptrdiff_t>(top) * width * 4;
  return {begin, begin + static_cast<std::ptrdiff_t>(height) * width * 4};
}

// The screen area from the first to the last active cell of the board, cut from a drawn frame.
struct BoardPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

BoardPicture boardAsDrawn() {
  auto* board = findObjectOfType<LevelEditorPlayfield>();
  const Rect low = board->firstActive()->gameObject()->getComponent<RectTransform>()->screenRect();
  const Rect high = board->lastActive()->gameObject()->getComponent<RectTransform>()->screenRect();
  const int x0 = static_cast<int>(low.xMin());
  const int y0 = static_cast<int>(low.yMin());
  BoardPicture picture;
  picture.width = static_cast<int>(high.xMax() - low.xMin());
  picture.height = static_cast<int>(high.yMax() - low.yMin());
  RenderSystem* render = RenderSystem::current();
  render->renderFrame();
  const PixelBuffer frame = render->capture();
  const int top = frame.height - y0 - picture.height;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t pixel = frame.at(x0 + x, top + y);
      picture.rgba.insert(picture.rgba.end(),
                          {static_cast<std::uint8_t>(pixel >> 24), static_cast<std::uint8_t>(pixel >> 16),
                           static_cast<std::uint8_t>(pixel >> 8), 255});
    }
  }
  return picture;
}

class EditorSnapshots : public testing::EditorSessionFixture {
 protected:
  static LevelEditorPlayfieldEditPanel& editPanel() { return *findObjectOfType<LevelEditorPlayfieldEditPanel>(); }

  // Loads a shipped set onto the board and saves it through the Save button.
  void saveShippedSet(const std::string& setID, BoardPicture* before = nullptr) {
    editPanel().loadLevelSetWithID(setID);
    test.step(3);
    if (before) *before = boardAsDrawn();
    ASSERT_TRUE(tap(kSnapEditPanel, "Save"));
  }
};

TEST_F(EditorSnapshots, ASavedSetWithGeneratedRowsIsTenCapturesOfTheBoardFirstAtTheBottom) {
  ASSERT_TRUE(openEditor());
  BoardPicture board;
  saveShippedSet("w1_intro", &board);
  const auto path = LevelEditorSnapshotRect::levelSetSnapshotPath("w1_intro");
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(path->parent_path(), test.dataFolder() / "editor" / "snapshots" / "sets");
  const auto image = readSnapshotPng(*path);
  ASSERT_TRUE(image.has_value());
  ASSERT_GT(board.width, 500);
  ASSERT_EQ(image->width, board.width);
  ASSERT_EQ(image->height, board.height * LevelEditorSnapTextureLibrary::kBands);
  fs::create_directories(screenshotFolder());
  fs::copy_file(*path, screenshotFolder() / "set_snapshot_w1_intro.png", fs::copy_options::overwrite_existing);

  // The bottom band is the board as it was drawn before the save: a real picture of its rows.
  const int band = board.height;
  const auto bottom = pixelRows(image->rgba, image->width, image->height - band, band);
  EXPECT_EQ(bottom, board.rgba);
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i + 3 < bottom.size(); i += 4) {
    colours.insert((std::uint32_t{bottom[i]} << 16) | (std::uint32_t{bottom[i + 1]} << 8) | bottom[i + 2]);
  }
  EXPECT_GT(colours.size(), 20u);

  // The lowest row is hand-placed and the same in every band; the generated rows roll again.
  const int cellRow = band / findObjectOfType<LevelEditorPlayfield>()->rowCount;
  const auto handPlaced = pixelRows(bottom, image->width, band - cellRow, cellRow);
  int differing = 0;
  for (int k = 0; k < LevelEditorSnapTextureLibrary::kBands; ++k) {
    const auto each = pixelRows(image->rgba, image->width, k * band, band);
    EXPECT_EQ(pixelRows(each, image->width, band - cellRow, cellRow), handPlaced) << "band " << k;
    if (each != bottom) ++differing;
  }
  EXPECT_GT(differing, 0);
  EXPECT_TRUE(test.log().contains("MULTISNAP w1_intro"));

  // The set picker shows the set with its snapshot.
  ASSERT_TRUE(tap(kSnapEditPanel, "Load"));
  ASSERT_TRUE(MenuController::panelIsShowing("LevelEditorLoadPanel"));
  screenshot("set_picker");
}

TEST_F(EditorSnapshots, TheStackShowsBandsInTurnMarksRowsPastTheCapacityAndEditsItsSets) {
  ASSERT_TRUE(openEditor());
  saveShippedSet("w1_intro");
  ProceduralLevelFactory& board = *LevelEditorController::current()->factory;
  const int introRows = board.rowsInLevelSet("w1_intro");
  ASSERT_GT(introRows, 0);

  // Every showing takes the next band from the set's bag.
  LevelEditorSnapTextureLibrary& library = LevelEditorSnapTextureLibrary::instance();
  const auto snapshot = library.textureForLevelSet("w1_intro");
  ASSERT_NE(snapshot, nullptr);
  // Loaded once, then found ignoring case.
  EXPECT_EQ(library.textureForLevelSet("W1_INTRO"), snapshot);
  std::set<float> bands;
  RawImage* image = GameObject::create("Probe")->addComponent<RawImage>();
  std::shared_ptr<SnapshotTexture> held;
  for (int i = 0; i < LevelEditorSnapTextureLibrary::kBands; ++i) {
    const int height = library.setTextureOnImage(*image, "w1_intro", 420, held);
    EXPECT_EQ(height, static_cast<int>(static_cast<float>(snapshot->height / 10) / snapshot->width * 420));
    EXPECT_FLOAT_EQ(image->uvRect.height, 0.1f);
    bands.insert(image->uvRect.y);
  }
  EXPECT_EQ(bands.size(), 10u);
  EXPECT_EQ(library.setTextureOnImage(*image, "no_snapshot_here", 420, held), 50);

  // A stack over the edit panel: sets past the capacity are not shown, the one crossing it has
  // its top rows covered and the numbers past the capacity turn red.
  GameObject* made =
      instantiate(LevelEditorSnapshotTemplates::kSetStack, GameObject::find(kSnapEditPanel)->transform());
  auto* stack = made->getComponent<LevelEditorSnapLevelPreview>();
  stack->reset();
  const int capacity = introRows * 2 - 2;
  stack->setTotalRows(capacity, 2);
  stack->addLevelSet("w1_intro", introRows, true);
  stack->addLevelSet("w1_intro", introRows, true);
  stack->addLevelSet("w1_intro", introRows, true);
  ASSERT_EQ(stack->activeSets.size(), 2u);
  EXPECT_TRUE(stack->activeSets[1]->badRowCover->gameObject()->activeSelf());
  EXPECT_FALSE(stack->activeSets[0]->badRowCover->gameObject()->activeSelf());
  const auto& numbers = stack->rowNumbers->activeNumbers;
  ASSERT_EQ(numbers.size(), static_cast<std::size_t>(capacity + 2));
  EXPECT_EQ(numbers.back()->text, std::to_string(capacity + 2));
  EXPECT_EQ(numbers.back()->color, stack->rowNumbers->badColor);
  EXPECT_EQ(numbers[static_cast<std::size_t>(capacity - 1)]->color, stack->rowNumbers->normalColor);
  stack->addLevelSet("", 0, false);
  EXPECT_EQ(stack->activeSets.size(), 2u);
  test.step(2);
  screenshot("set_stack");

  // The level's entries read back from the stack; a preview without a set closes an entry.
  stack->reset();
  stack->setTotalRows(30, 0);
  for (const char* id : {"w1_intro", "w1_basic", "", "w1_angles"}) stack->addLevelSet(id, 1, false);
  EXPECT_EQ(stack->currentLevelSets(), (std::vector<std::string>{"w1_intro,w1_basic", "w1_angles"}));
  EXPECT_EQ(stack->activeSets[2]->setIDLabel->text, "<color=red>MISSING LEVEL SET</color>");
  EXPECT_FLOAT_EQ(stack->activeSets[2]->snapHeight, 55.0f);
  EXPECT_FLOAT_EQ(stack->activeSets[1]->snapHeight, 50.0f);

  // A preview dragged onto another puts its set there and stays as it was.
  test.step(kFramesPerSecond);
  RectTransform* from = stack->activeSets[0]->myRect.get();
  RectTransform* onto = stack->activeSets[3]->myRect.get();
  input().injectDrag(from->screenRect().center(), onto->screenRect().center(), 8);
  test.step(12);
  EXPECT_EQ(stack->activeSets[3]->levelSetID, "w1_intro");
  EXPECT_EQ(stack->activeSets[0]->levelSetID, "w1_intro");
  EXPECT_EQ(stack->currentLevelSets(), (std::vector<std::string>{"w1_intro,w1_basic", "w1_intro"}));

  // A press selects a set and opens its options; inserting with no set chosen changes nothing.
  stack->activeSets[1]->buttonWasPressed();
  test.step(kFramesPerSecond / 2);
  EXPECT_EQ(stack->selectedSet.get(), stack->activeSets[1].get());
  EXPECT_TRUE(stack->levelSetOptions->gameObject()->activeSelf());
  stack->insertAboveWasPressed();
  test.step(kFramesPerSecond / 2);
  ASSERT_TRUE(MenuController::panelIsShowing("LevelEditorLoadPanel"));
  EXPECT_FALSE(stack->levelSetOptions->gameObject()->activeSelf());
  LevelEditorCloseButton::close();
  test.step(kFramesPerSecond);
  EXPECT_EQ(stack->activeSets.size(), 4u);
  EXPECT_TRUE(stack->levelSetOptions->gameObject()->activeSelf());
  // Duplicate puts a copy below the selected set; remove takes the selected one away.
  stack->duplicateWasPressed();
  test.step(kFramesPerSecond / 2);
  EXPECT_EQ(stack->currentLevelSets(), (std::vector<std::string>{"w1_intro,w1_basic,w1_basic", "w1_intro"}));
  EXPECT_EQ(stack->selectedSet.get(), nullptr);
  stack->activeSets[0]->buttonWasPressed();
  test.step(kFramesPerSecond / 2);
  stack->removeSelectedSetWasPressed();
  test.step(kFramesPerSecond / 2);
  EXPECT_EQ(stack->currentLevelSets(), (std::vector<std::string>{"w1_basic,w1_basic", "w1_intro"}));
}

TEST(SnapshotFileNames, FollowTheSetAndLevelPatterns) {
  const struct {
    std::string name;
    std::string setFile;
    std::string levelFile;
  } cases[] = {
      {"my set", "snapshot_my_set.png", "snapshot_my_set.png"},
      {"7", "snapshot_7.png", "snapshot_000007.png"},
      {"12a", "snapshot_12a.png", "snapshot_00012a.png"},
      {"123456", "snapshot_123456.png", "snapshot_123456.png"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LevelEditorSnapshotRect::setFileName(c.name), c.setFile) << c.name;
    EXPECT_EQ(LevelEditorSnapshotRect::levelFileName(c.name), c.levelFile) << c.name;
  }
  // A set id that would leave the snapshot folder names no file.
  EXPECT_FALSE(LevelEditorSnapshotRect::levelSetSnapshotPath("../outside").has_value());
}

}  // namespace
}  // namespace carom
