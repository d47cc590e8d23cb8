/*
 * Drives the level editor through its own panels and checks the catalogue, the tiles and the files
 * on disk afterwards. Each test opens the editor and goes by the build panel, in most cases on to
 * the reorder panel, where it drags level tiles or taps buttons. Frames are stepped between these
 * actions, because panels open and tiles draw over several frames. Results are read back by level
 * id through the one shared LevelController, so the tests compare set lists taken before a move
 * with those found after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/build/LevelEditorBuildPanel.h"
#include "editor/controller/LevelEditorController.h"
#include "editor/reorder/LevelDragMoverPanel.h"
#include "editor/reorder/LevelDragScroller.h"
#include "editor/reorder/LevelEditorTinyLevelDisplay.h"
#include "editor/reorder/LevelReorderTemplates.h"
#include "editor/store/LevelStore.h"
#include "engine/commands/CommandDispatch.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "tests/app/EditorSessionFixture.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

constexpr const char* kReorderPanel = LevelDragMoverPanel::kPanelName;

// A missing level gives an empty list, just as a level without sets does. Two missing levels would
// therefore compare equal, so a comparison needs one side known to be filled.
std::vector<std::string> setsOf(std::string_view levelID) {
  const auto level = LevelController::instance()->levelWithName(levelID);
  return level ? level->levelSets : std::vector<std::string>{};
}

class LevelReorder : public testing::EditorSessionFixture {
 protected:
  bool openBuildPanel() {
    return tap(LevelEditorPlayfieldEditPanel::kPanelName, "Levels") &&
           MenuController::panelIsShowing(LevelEditorBuildPanel::kPanelName);
  }

  bool openReorderPanel() {
    if (!openBuildPanel() || !tap(LevelEditorBuildPanel::kPanelName, "Reorder")) return false;
    // The panel gets a second of frames to open before it is asked for; openBuildPanel can ask at
    // once after its tap.
    test.step(kFramesPerSecond);
    return MenuController::panelIsShowing(kReorderPanel);
  }

  // Saves shipped sets from the edit panel, which takes their snapshots.
  void saveSets(std::initializer_list<const char*> ids) {
    auto* edit = findObjectOfType<LevelEditorPlayfieldEditPanel>();
    for (const char* id : ids) {
      edit->loadLevelSetWithID(id);
      test.step(3);
      // A failed ASSERT leaves only this helper. The failure is recorded, but the calling test
      // carries on with its next line.
      ASSERT_TRUE(tap(LevelEditorPlayfieldEditPanel::kPanelName, "Save")) << id;
    }
  }

  // The panel is looked up on each call and dereferenced without a check, so call this, and
  // mainTile, only once openReorderPanel has succeeded.
  static LevelDragMoverPanel& panel() { return *findObjectOfType<LevelDragMoverPanel>(); }
  static LevelEditorTinyLevelDisplay* mainTile(std::string_view id) { return panel().mainMapScroller->tileFor(id); }
  // A null tile becomes a null rectangle here, which drag reports as a failed assertion instead of
  // crashing on it.
  static RectTransform* rectOf(LevelEditorTinyLevelDisplay* tile) { return tile ? tile->myRect.get() : nullptr; }

  void drag(LevelEditorTinyLevelDisplay* from, LevelEditorTinyLevelDisplay* onto) {
    ASSERT_NE(rectOf(from), nullptr);
    ASSERT_NE(rectOf(onto), nullptr);
    input().injectDrag(rectOf(from)->screenRect().center(), rectOf(onto)->screenRect().center(), 8);
    // These frames let the drop be handled. The tests read its result straight after drag returns
    // and step no further themselves.
    test.step(12);
  }
};

TEST_F(LevelReorder, TwoLevelsSwappedOnTheStripKeepTheirNewPlacesAfterTheEditorStartsAgain) {
  ASSERT_TRUE(openEditor());
  const std::vector<std::string> two = setsOf("2");
  const std::vector<std::string> four = setsOf("4");
  // If both levels played the same sets, the checks after the swap would pass even when nothing
  // had moved.
  ASSERT_NE(two, four);
  saveSets({"w1_intro", "w1_basic", "w1_angles"});
  ASSERT_TRUE(openReorderPanel());
  // Tiles on screen are drawn one a frame once the strip rests; off-screen ones wait.
  test.step(kFramesPerSecond);
  ASSERT_NE(mainTile("60"), nullptr);
  // Level 60 lies far enough along the strip to be off screen, so it still waits after the second
  // in which level 2 was drawn.
  EXPECT_FALSE(mainTile("2")->needsGeneration);
  EXPECT_TRUE(mainTile("60")->needsGeneration);
  screenshot("reorder_panel");

  // The hard mark moves with the level.
  LevelController::instance()->markLevelHard("2", true);
  // Both slots hold a level, so the drop changes nothing yet: it opens a popup, and the swap
  // follows from the choice tapped there.
  drag(mainTile("2"), mainTile("4"));
  ASSERT_TRUE(panel().dragCompletePopup->activeSelf());
  screenshot("reorder_choice_popup");
  ASSERT_TRUE(tap(kReorderPanel, "SwapLevels"));
  test.step(3);
  EXPECT_EQ(setsOf("2"), four);
  EXPECT_EQ(setsOf("4"), two);
  EXPECT_TRUE(LevelController::instance()->isLevelHard("4"));
  EXPECT_FALSE(LevelController::instance()->isLevelHard("2"));
  // The swap also writes to disk. One file of each kind is checked, the level file under one id
  // and the bake under the other.
  EXPECT_TRUE(fs::exists(LevelStore::levelFolder() / "level_2.txt"));
  EXPECT_TRUE(fs::exists(LevelStore::bakeFolder() / "levelBake_4.txt"));

  // The editor starts again: a new catalogue from the game's configuration and the saved levels.
  Ref<LevelController> before(LevelController::instance());
  ASSERT_TRUE(openEditor());
  // The reference reads as null once its object is destroyed. This proves that the values below
  // come from a newly loaded catalogue and not from the one changed in memory.
  EXPECT_EQ(before.get(), nullptr);
  EXPECT_EQ(setsOf("2"), four);
  EXPECT_EQ(setsOf("4"), two);
  EXPECT_TRUE(LevelController::instance()->isLevelHard("4"));
  EXPECT_FALSE(LevelController::instance()->isLevelHard("2"));
}

TEST_F(LevelReorder, TheLevelPopupCopiesIntoTheFirstFreeRevisionAndItsCancelUndoesOnlyTheSwaps) {
  ASSERT_TRUE(openEditor());
  const std::vector<std::string> five = setsOf("5");
  ASSERT_TRUE(openReorderPanel());
  test.step(kFramesPerSecond);
  // A tap on a tile opens the popup for that level and its revisions, while a drag between tiles
  // leads to the popup of choices.
  ASSERT_TRUE(tap(rectOf(mainTile("5"))));
  LevelDragMoverPanel& mover = panel();
  ASSERT_TRUE(mover.levelSelectPopup->activeSelf());
  EXPECT_TRUE(mover.levelRevA->isEmpty());

  // The base onto the empty revision b: the first free revision, a, takes the copy.
  drag(mover.level.get(), mover.levelRevB.get());
  EXPECT_EQ(mover.levelRevA->levelID(), "5a");
  EXPECT_FALSE(mover.levelRevA->isEmpty());
  EXPECT_TRUE(mover.levelRevB->isEmpty());
  EXPECT_EQ(setsOf("5a"), five);
  // A new revision, then the base swapped with it, then cancelled.
  CommandDispatch::dispatcher().splitAndExecute(
      "_dlv3\t5a\tmain\tclearall\t10\t20\t10\t30\t0\t0\t0\t0\t3\t2\t1\t0\t0\tdefault\tw3_ice\n");
  // Level 5a now plays w3_ice while 5 still has its own sets, so exchanging the two shows on both
  // sides. With both slots filled, this drop swaps where the earlier one copied.
  drag(mover.level.get(), mover.levelRevA.get());
  EXPECT_EQ(setsOf("5"), std::vector<std::string>{"w3_ice"});
  // The stack keeps the moves in the order they were made: an arrow marks the copy, a double arrow
  // the swap.
  EXPECT_EQ(mover.swapStack, (std::vector<std::string>{"5-->5a", "5<->5a"}));
  ASSERT_TRUE(tap(kReorderPanel, "CancelLevelMoves"));
  EXPECT_FALSE(mover.levelSelectPopup->activeSelf());
  EXPECT_EQ(setsOf("5"), five);
  // Had the copy been undone as well, 5a would have no level and this list would be empty. Taking
  // back the swap alone returns w3_ice to it.
  EXPECT_EQ(setsOf("5a"), std::vector<std::string>{"w3_ice"});

  // With a, b and c taken, adding a revision offers to replace c.
  for (const char* id : {"5b", "5c"}) {
    CommandDispatch::dispatcher().splitAndExecute(
        std::string("_dlv3\t") + id +
        "\tmain\tclearall\t10\t20\t10\t30\t0\t0\t0\t0\t3\t2\t1\t0\t0\tdefault\tw1_basic\n");
  }
  // The label is the base number, a plus and the letters of its revisions, so 5 with 5a, 5b and 5c
  // reads 5+abc. The refresh is asked for here because the commands did not go through the panel.
  mover.updateLevelDisplay("5");
  EXPECT_EQ(mainTile("5")->levelLabel->text, "5+abc");
  drag(mainTile("6"), mainTile("5"));
  ASSERT_TRUE(mover.dragCompletePopup->activeSelf());
  EXPECT_EQ(mover.revLabel->text, "REPLACE the contents of revision 5c with the contents 6");
  ASSERT_TRUE(tap(kReorderPanel, "AddRevision"));
  EXPECT_EQ(setsOf("5c"), setsOf("6"));

  // Closed, it gives the build panel back.
  GameObject* close = GameObject::find("EditorCloseButton");
  ASSERT_NE(close, nullptr);
  ASSERT_TRUE(tap(close->getComponent<RectTransform>()));
  test.step(kFramesPerSecond);
  EXPECT_TRUE(MenuController::panelIsShowing(LevelEditorBuildPanel::kPanelName));
}

TEST_F(LevelReorder, ATileDrawsTheSetsItsLevelPlaysCroppedToTheRowsOfTheThirdStar) {
  ASSERT_TRUE(openEditor());
  saveSets({"w1_intro"});
  const int introRows = LevelEditorController::current()->factory->rowsInLevelSet("w1_intro");
  // A set of three rows or fewer would be shown whole, and the cropping could not be seen.
  ASSERT_GT(introRows, 3);
  CommandDispatch::dispatcher().splitAndExecute(
      "_dlv3\t98\tmain\tclearall\t10\t20\t3\t30\t0\t0\t0\t0\t3\t2\t1\t0\t0\tdefault\tw1_intro\tw1_intro\n"
      "_dlv3\t99\tmain\tclearall\t10\t20\t3\t30\t0\t0\t0\t0\t3\t2\t1\t0\t0\tdefault\n");
  ASSERT_TRUE(openReorderPanel());
  GameObject* made = instantiate(LevelReorderTemplates::kTile, GameObject::find(kReorderPanel)->transform());
  auto* tile = made->getComponent<LevelEditorTinyLevelDisplay>();
  tile->setLevelImmediate("98", true);
  // The level lists w1_intro twice, but the first copy alone fills the three rows shown, so the
  // second needs no snapshot.
  ASSERT_EQ(tile->shownSnapshots(), 1u);
  const auto* image = tile->snapHolder->child(0)->gameObject()->getComponent<RawImage>();
  // The height is a tenth of the texture times the share of the set's rows that is shown. A set of
  // 12 rows would give 0.1 * 3 / 12 = 0.025.
  EXPECT_NEAR(image->uvRect.height, 0.1f * 3 / static_cast<float>(introRows), 1e-4f);
  EXPECT_LE(image->rectTransform()->sizeDelta.y, tile->maxHeight + 0.01f);
  tile->setLevelImmediate("99", true);
  // The same tile is used again, so the snapshot of level 98 has to go when a level without sets
  // replaces it.
  EXPECT_EQ(tile->shownSnapshots(), 0u);
  // An id without a level shows a plus and its number in red.
  tile->setLevelImmediate("97", true);
  EXPECT_TRUE(tile->isEmpty());
  EXPECT_TRUE(tile->bigPlus->activeSelf());
  EXPECT_EQ(tile->levelLabel->text, "<color=red>97</color>");
}

TEST_F(LevelReorder, ALevelDraggedOntoAnEmptySlotIsCopiedThereWithItsRevisionsAtOnce) {
  ASSERT_TRUE(openEditor());
  LevelController& catalogue = *LevelController::instance();
  // Without its level, 40 stays on the strip as an empty slot that can take a drop.
  catalogue.removeLevelWithName("40");
  CommandDispatch::dispatcher().splitAndExecute(
      "_dlv3\t12a\tmain\tclearall\t10\t20\t10\t30\t0\t0\t0\t0\t3\t2\t1\t0\t0\tdefault\tw3_ice\n");
  const std::vector<std::string> twelve = setsOf("12");
  ASSERT_TRUE(openReorderPanel());
  // Level 12 in the upper strip, the empty slot 40 in the lower one.
  const auto bringIntoView = [](LevelDragScroller& strip, std::string_view id) {
    const Rect view = strip.visibleRect->viewport->screenRect();
    const Rect content = strip.contentRect->screenRect();
    const Rect tile = strip.tileFor(id)->myRect->screenRect();
    const float travel = content.width - view.width;
    // The scroll position runs from 0 at the left end to 1 at the right, over the part of the
    // content that does not fit the view. With content 5000 wide, a view of 1000 and a tile
    // centred 2500 from the left edge, (2500 - 500) / 4000 = 0.5 centres the tile.
    strip.visibleRect->setHorizontalNormalizedPosition((tile.center().x - content.xMin() - view.width / 2) / travel);
  };
  bringIntoView(*panel().mainMapScroller, "12");
  bringIntoView(*panel().secondaryMapScroller, "40");
  test.step(kFramesPerSecond);
  LevelEditorTinyLevelDisplay* empty = panel().secondaryMapScroller->tileFor("40");
  ASSERT_TRUE(empty->isEmpty());
  // The drag aims at the tile's centre on the screen, so the slot must be in view for the drop to
  // reach it.
  ASSERT_TRUE(empty->isOnScreen(nullptr));
  drag(mainTile("12"), empty);
  EXPECT_FALSE(panel().dragCompletePopup->activeSelf());
  EXPECT_TRUE(test.log().contains("GOTCHA!"));
  EXPECT_EQ(setsOf("40"), twelve);
  // The revision goes along under its own letter, 12a becoming 40a.
  EXPECT_EQ(setsOf("40a"), std::vector<std::string>{"w3_ice"});
  EXPECT_FALSE(empty->isEmpty());
  EXPECT_EQ(empty->levelLabel->text, "40+a");
}

TEST_F(LevelReorder, BakingTheCatalogueWritesTheBakeAndTheLevelFileOfALevelAFrame) {
  ASSERT_TRUE(openEditor());
  const std::size_t levels = LevelController::instance()->allLevels().size();
  // At a level a frame, this many levels keep the bake running well past the early count below,
  // which has to catch it midway.
  ASSERT_GT(levels, 60u);
  ASSERT_TRUE(openBuildPanel());
  test.step(kFramesPerSecond);
  // The tap itself takes three frames.
  ASSERT_TRUE(tap(LevelEditorBuildPanel::kPanelName, "BakeAll"));
  test.step(7);
  const auto baked = [] {
    // The folder may not exist before the first bake is written; that counts as no files.
    return Files::isFolder(LevelStore::bakeFolder()) ? Files::listFiles(LevelStore::bakeFolder()).size() : 0u;
  };
  // Three frames of the tap and seven more make ten, so about ten bakes are expected, with one
  // either way allowed.
  EXPECT_GE(baked(), 9u);
  EXPECT_LE(baked(), 11u);
  // Some levels are baked already, so this is more frames than the rest need. The exact count then
  // shows one bake file for each level.
  test.step(static_cast<int>(levels));
  EXPECT_EQ(baked(), levels);
  // The bake of level 12 defines its own sets and the level over them, trimmed to what it plays.
  const auto text = Files::readText(LevelStore::bakeFolder() / "levelBake_12.txt");
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("_dlr\tl12_0\t0"), std::string::npos);
  EXPECT_EQ(text->find('\r'), std::string::npos);
  const auto saved = Files::readText(LevelStore::levelFolder() / "level_12.txt");
  ASSERT_TRUE(saved.has_value());
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // file begins with the level's own command.
  EXPECT_EQ(saved->rfind("_dlv3\t12\tmain", 0), 0u);
}

}  // namespace
}  // namespace carom
