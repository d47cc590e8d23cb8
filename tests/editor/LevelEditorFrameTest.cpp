/*
 * Checks three parts of the frame around the editor's board: the feedback line, the title bar and
 * the tile palette. The feedback line takes its text from posted notifications and shows it after
 * some game steps. The title bar is reached through static calls and also follows the controller's
 * embedded mode. The palette builds a grid of cells, and pressing one fills the brush. Each test
 * builds bare objects and sets their references before the first call that uses them.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "editor/frame/LevelEditorFeedbackText.h"
#include "editor/frame/LevelEditorTileSelect.h"
#include "editor/frame/LevelEditorTitleBar.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/device/Preferences.h"
#include "tests/editor/EditorFixture.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

using LevelEditorFrameTest = testing::EditorTest;

// The text sits on an object of its own, so switching a frame off does not switch off its label.
Text* label(const char* name) {
  GameObject* object = GameObject::create(name);
  object->addComponent<RectTransform>();
  return object->addComponent<Text>();
}

TEST_F(LevelEditorFrameTest, TheFeedbackLineShowsOnlyTheLastOfQuickEvents) {
  GameObject* frame = GameObject::create("Frame");
  auto* line = frame->addComponent<LevelEditorFeedbackText>();
  line->feedbackDisplay = Ref<Text>(label("Line"));
  test.step(1);
  NotificationServer& bus = NotificationServer::instance();
  bus.postNotification("EditorEvent", std::any(std::string("BLOCK CHANGE: square")));
  test.step(2);
  bus.postNotification("EditorEvent", std::any(std::string("BLOCK CHANGE: gem")));
  // Read straight after the post with no step between, so the blanking happens within the
  // notification itself.
  EXPECT_EQ(line->feedbackDisplay->text, "") << "a new event blanks the line first";
  test.step(12);
  EXPECT_EQ(line->feedbackDisplay->text, "BLOCK CHANGE: gem");
  frame->setActive(false);
  // The event comes while the frame is off and is dropped, not queued: twelve steps were enough
  // for the gem text above, yet nothing appears here.
  bus.postNotification("EditorEvent", std::any(std::string("BLOCK CHANGE: angle")));
  frame->setActive(true);
  test.step(12);
  EXPECT_EQ(line->feedbackDisplay->text, "") << "a disabled line ignores events and starts empty";
}

TEST_F(LevelEditorFrameTest, TheTitleBarOffersTheWayBackOnlyInsideAGame) {
  GameObject* frame = GameObject::create("Frame");
  auto* titleBar = frame->addComponent<LevelEditorTitleBar>();
  GameObject* bar = GameObject::create("Bar", frame->transform());
  GameObject* back = GameObject::create("Back", bar->transform());
  titleBar->bar = Ref<GameObject>(bar);
  titleBar->backToGameButton = Ref<GameObject>(back);
  titleBar->title = Ref<Text>(label("Title"));
  GameObject* switchLabel = GameObject::create("Switch");
  switchLabel->addComponent<RectTransform>();
  switchLabel->addComponent<Text>();
  titleBar->showAtLoadLabel = Ref<LocalizedUIText>(switchLabel->addComponent<LocalizedUIText>());

  LevelEditorTitleBar::show(true, "Rows");
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_EQ(titleBar->title->text, "Rows");
  EXPECT_FALSE(back->activeSelf());
  // No call to show follows: setting the mode updates the bar by itself, clears the "Rows" title
  // and reveals the way back.
  editor->setEmbeddedMode();
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_EQ(titleBar->title->text, "") << "edit mode shows the bar with an empty title";
  EXPECT_TRUE(back->activeSelf());
  LevelEditorTitleBar::show(false, "");
  // activeSelf reads the button's own flag, so the button is switched off itself and not merely
  // hidden along with its parent bar.
  EXPECT_FALSE(back->activeSelf());

  EXPECT_FALSE(LevelEditorTitleBar::shouldShowEditorButtonAtLoad());
  titleBar->toggleShowAtLoad();
  EXPECT_TRUE(LevelEditorTitleBar::shouldShowEditorButtonAtLoad());
  EXPECT_EQ(titleBar->showAtLoadLabel->key, LevelEditorTitleBar::kEnabledKey);
  titleBar->toggleShowAtLoad();
  // The fallback of -1 would come back if nothing were stored, so 0 shows that switching off
  // writes a value.
  EXPECT_EQ(Preferences::device().getInt(LevelEditorTitleBar::kShowAtLoadKey, -1), 0);
  EXPECT_EQ(titleBar->showAtLoadLabel->key, LevelEditorTitleBar::kDisabledKey);
}

TEST_F(LevelEditorFrameTest, ThePaletteHoldsEmptyProceduralAndEveryIconAndFillsTheBrush) {
  GameObject* object = GameObject::create("Palette");
  object->addComponent<RectTransform>();
  auto* palette = object->addComponent<LevelEditorTileSelect>();
  GameObject* brushHolder = GameObject::create("BrushHolder");
  brushHolder->addComponent<RectTransform>();
  palette->tileGridHolder = Ref<Transform>(object->transform());
  palette->displayTileHolder = Ref<Transform>(brushHolder->transform());
  palette->displayBlockName = Ref<Text>(label("BrushName"));
  palette->firstBlock = LevelEditorCellTemplates::kCell;
  palette->generateGrid();
  // A second call has to replace the first grid; if it added to it, the child count below would
  // double.
  palette->generateGrid();

  const std::size_t icons = LevelEditorCellTemplates::iconSet().size();
  // Child 0 is the empty tile, child 1 the procedural one, and the icons start at child 2; ten
  // icons would give twelve children.
  ASSERT_EQ(object->transform()->childCount(), icons + 2);
  auto tile = [object](std::size_t k) {
    return object->transform()->child(k)->gameObject()->getComponent<LevelEditorBlockPlace>();
  };
  EXPECT_FALSE(tile(0)->hasTile());
  EXPECT_TRUE(tile(1)->isProcedural());
  EXPECT_EQ(palette->displayBlockName->text, "delete tile");

  // The press travels from the cell to the palette, which updates its selected block and the name
  // label and logs the choice.
  tile(2)->blockWasPressed();
  EXPECT_EQ(palette->selectedBlock()->blockType(), tile(2)->blockType());
  EXPECT_EQ(palette->displayBlockName->text, tile(2)->description());
  EXPECT_TRUE(test.log().contains("BLOCK WAS SELECTED! " + tile(2)->description()));
}

}  // namespace
}  // namespace carom
