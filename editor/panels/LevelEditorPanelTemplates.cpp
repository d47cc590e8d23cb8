/*
 * Assembles the level editor's main screen in code and registers the recipes it is made from.
 * Widgets are created first and then wired: components receive Refs to the parts they drive, and
 * button presses are forwarded to the edit panel, the title bar or the close button. The board,
 * the row buttons and the palette are separate subtrees that meet only through the edit panel and
 * the board's link to the palette. buildInterface is the entry point; it registers the recipes,
 * builds the panels under the given root and finishes with a frame on a canvas of its own.
 */
#include "editor/panels/LevelEditorPanelTemplates.h"

#include <functional>
#include <string>

#include "editor/cells/LevelEditorCellTemplates.h"
#include "editor/controller/LevelEditorController.h"
#include "editor/frame/LevelEditorButtonTwiddler.h"
#include "editor/frame/LevelEditorCloseButton.h"
#include "editor/frame/LevelEditorFeedbackText.h"
#include "editor/frame/LevelEditorTileSelect.h"
#include "editor/frame/LevelEditorTitleBar.h"
#include "editor/panels/EditorCanvasFit.h"
#include "editor/panels/EditorLevelPanels.h"
#include "editor/panels/EditorStyle.h"
#include "editor/pickers/LevelEditorLoadPanelController.h"
#include "editor/pickers/LevelEditorPickerTemplates.h"
#include "editor/playfield/LevelEditorPlayfield.h"
#include "editor/playfield/LevelEditorPlayfieldEditPanel.h"
#include "editor/playfield/LevelEditorRowDetailButton.h"
#include "editor/reorder/LevelReorderTemplates.h"
#include "editor/snapshots/LevelEditorSnapshotTemplates.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

// The pitch of the board, gap included: a tile is drawn at kCell - 4 = 80 and followed by a gap of
// 4. The row buttons use the same pitch, so the two must change together.
constexpr float kCell = 84.0f;
constexpr float kPaletteCell = 68.0f;
constexpr int kPaletteColumns = 5;
constexpr Rgba kBar = Rgba::fromHex(0x101C36FF);
constexpr Rgba kPlate = Rgba::fromHex(0x22355CFF);
// Has to stay above the sorting order of the canvas the panels stand on, or they would cover the
// title bar and the close button.
constexpr int kFrameSortOrder = 10;
constexpr Rgba kRowButton = Rgba::fromHex(0x7A8BB0FF);

Button* action(const char* name, Transform* parent, const char* caption, Rgba colour, Vector2 size, Vector2 at,
               std::function<void()> press) {
  Button* button = EditorStyle::button(name, parent, caption, colour, size, at);
  button->onClick().connect(std::move(press));
  return button;
}

void plate(const char* name, Transform* parent, Vector2 size, Vector2 at) {
  EditorStyle::placed(name, parent, size, at)->gameObject()->addComponent<Image>()->color = kPlate;
}

// Recipe for one button of the row column: the number in the upper half and a marker in the lower.
// The root is 80 high, which with the column's spacing of 4 gives the board's pitch of 84.
void buildRowButton(GameObject& root) {
  auto* rect = root.addComponent<RectTransform>();
  rect->sizeDelta = {kCell, kCell - 4};
  auto* backdrop = root.addComponent<Image>();
  backdrop->color = kRowButton;
  auto* button = root.addComponent<LevelEditorRowDetailButton>();
  button->svgBackdrop = Ref<Image>(backdrop);
  Text* label = EditorStyle::label("Row", root.transform(), {kCell, 40}, {0, 16}, 30);
  button->rowLabel = Ref<Text>(label);
  // Both markers are made at the same spot and start hidden, so showing one means hiding the
  // other. They ignore the pointer, which leaves presses to the button's own backdrop.
  const auto marker = [&root](const char* name, const char* art) {
    Image* image = PanelStyle::art(name, root.transform(), art, {34, 34}, {0, -18});
    image->raycastTarget = false;
    image->gameObject()->setActive(false);
    return Ref<GameObject>(image->gameObject());
  };
  button->proceduralIcon = marker("ProceduralMarker", "editor_procedural_marker");
  button->specificIcon = marker("SpecificMarker", "editor_specific_marker");
}

// Makes the grid and the playfield component on one object, so the playfield fills the very
// transform that lays out its tiles. The tile selector is not set here; buildEditPanel links it
// once the palette exists.
LevelEditorPlayfield* buildBoard(Transform* panel) {
  const Vector2 size{kCell * LevelEditorPlayfield::kColumns, kCell * 14};
  RectTransform* board = EditorStyle::placed("Board", panel, size, {-150, -40});
  board->gameObject()->addComponent<Image>()->color = PanelStyle::kInk;
  auto* grid = board->gameObject()->addComponent<GridLayoutGroup>();
  grid->cellSize = {kCell - 4, kCell - 4};
  grid->spacing = {4, 4};
  // Half a gap on each side makes the sum come out even: 14 rows take 2 + 14 * 80 + 13 * 4 + 2 =
  // 1176, which is exactly kCell * 14.
  grid->padding = {2, 2, 2, 2};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = LevelEditorPlayfield::kColumns;
  auto* playfield = board->gameObject()->addComponent<LevelEditorPlayfield>();
  playfield->tileGridHolder = Ref<Transform>(board->transform());
  playfield->firstBlock = LevelEditorCellTemplates::kBoardCell;
  playfield->pullFromPreviewPool = true;
  return playfield;
}

// Shares the board's height, vertical centre, spacing and top and bottom padding, so that each
// button lines up with its row. A change to those numbers in buildBoard has to be repeated here.
Transform* buildRowButtonColumn(Transform* panel) {
  RectTransform* column =
      EditorStyle::placed("RowButtons", panel, {kCell, kCell * 14}, {-150 - kCell * 3.5f - 58, -40});
  auto* layout = column->gameObject()->addComponent<VerticalLayoutGroup>();
  layout->spacing = 4;
  layout->padding = {0, 0, 2, 2};
  layout->childForceExpandHeight = false;
  layout->childControlHeight = false;
  return column->transform();
}

// Builds the tile grid and, below it, the display of the chosen brush, both served by one
// LevelEditorTileSelect on the grid object. The brush parts are children of the panel rather than
// of the grid, whose layout would otherwise place them as tiles.
LevelEditorTileSelect* buildPalette(Transform* panel) {
  const float width = kPaletteCell * kPaletteColumns;
  RectTransform* grid = EditorStyle::placed("Palette", panel, {width, 860}, {350, 118});
  auto* layout = grid->gameObject()->addComponent<GridLayoutGroup>();
  // Five tiles of 64 with four gaps of 4 take 336 of the 340 units. The height of 860 has room for
  // twelve full rows, since 12 * 64 + 11 * 4 = 812.
  layout->cellSize = {kPaletteCell - 4, kPaletteCell - 4};
  layout->spacing = {4, 4};
  layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = kPaletteColumns;
  auto* select = grid->gameObject()->addComponent<LevelEditorTileSelect>();
  select->tileGridHolder = Ref<Transform>(grid->transform());
  select->firstBlock = LevelEditorCellTemplates::kCell;

  // The plate is created before the title, preview and name so that these later siblings are drawn
  // over it.
  plate("BrushPlate", panel, {width, 330}, {350, -480});
  EditorStyle::label("BrushTitle", panel, {width, 50}, {350, -345}, 34)
      ->gameObject()
      ->addComponent<LocalizedUIText>()
      ->key = "editor_brush";
  RectTransform* preview = EditorStyle::placed("Brush", panel, {180, 180}, {350, -475});
  select->displayTileHolder = Ref<Transform>(preview->transform());
  select->displayBlockName = Ref<Text>(EditorStyle::label("BrushName", panel, {width, 50}, {350, -605}, 32));
  return select;
}

// Recipe for the whole edit panel. The press handlers capture the raw panel pointer; that
// component sits on the root the buttons hang from, so it must not be removed while they remain.
void buildEditPanel(GameObject& root) {
  RectTransform* rect = root.addComponent<RectTransform>();
  rect->stretchToParent();
  root.addComponent<Image>()->color = PanelStyle::kNight;
  root.addComponent<PanelMover>();
  auto* frame = root.addComponent<LevelEditorButtonTwiddler>();
  // This panel asks the shared frame for a title but no close button.
  frame->showClose = false;
  frame->title = "editor_title_edit";
  auto* panel = root.addComponent<LevelEditorPlayfieldEditPanel>();
  Transform* at = root.transform();

  LevelEditorPlayfield* board = buildBoard(at);
  LevelEditorTileSelect* palette = buildPalette(at);
  // The playfield and the panel get the same selector, so both work with one current brush.
  board->tileSelector = Ref<LevelEditorTileSelect>(palette);
  panel->playfieldEditor = Ref<LevelEditorPlayfield>(board);
  panel->tileSelector = Ref<LevelEditorTileSelect>(palette);
  panel->rowDetailButtonTemplate = LevelEditorPanelTemplates::kRowButton;
  panel->rowButtonHolder = Ref<Transform>(buildRowButtonColumn(at));

  // The set id and what to do with the set.
  Image* fieldFace = PanelStyle::art("SetID", at, "ui_button", {440, 90}, {-290, 720});
  fieldFace->color = PanelStyle::kCream;
  auto* field = fieldFace->gameObject()->addComponent<InputField>();
  Text* typed = EditorStyle::label("SetID Text", fieldFace->transform(), {410, 70}, {0, 0}, 38);
  typed->color = PanelStyle::kInk;
  field->textComponent = Ref<Text>(typed);
  field->characterLimit = 64;
  panel->inputField = Ref<InputField>(field);
  const Vector2 small{150, 90};
  // Buttons 150 wide at steps of 160 leave gaps of 10 between them; the tools at the bottom keep
  // the same gap with 140 at steps of 150.
  action("Load", at, "editor_load", PanelStyle::kTeal, small, {40, 720},
         [panel] { panel->loadLevelButtonWasPressed(); });
  action("New", at, "editor_new", PanelStyle::kTeal, small, {200, 720}, [panel] { panel->newButtonWasPressed(); });
  action("Reload", at, "editor_reload", PanelStyle::kTeal, small, {360, 720},
         [panel] { panel->reloadButtonWasPressed(); });
  action("Save", at, "editor_save", PanelStyle::kCoral, {200, 90}, {-405, 620},
         [panel] { panel->saveLevelButtonWasPressed(); });
  action("Play", at, "editor_play", PanelStyle::kCoral, {200, 90}, {-195, 620},
         [panel] { panel->playLevelButtonWasPressed(); });
  // Needs nothing from this panel: it only asks the menu to show another one by name.
  action("Levels", at, "editor_levels", PanelStyle::kGold, {200, 90}, {15, 620},
         [] { MenuController::showUI(LevelEditorController::kBuildPanel); });
  action("SetReport", at, "editor_set_report", PanelStyle::kGold, {260, 107}, {350, 620},
         [panel] { panel->setReportWasPressed(); });

  // Turning the whole set around.
  const Vector2 tool{140, 90};
  const float y = -760;
  action("FlipVertical", at, "editor_flip_vertical", PanelStyle::kTeal, tool, {-450, y},
         [panel] { panel->flipVerticallyWasPressed(); });
  action("FlipHorizontal", at, "editor_flip_horizontal", PanelStyle::kTeal, tool, {-300, y},
         [panel] { panel->flipHorizontallyWasPressed(); });
  // The sign carries the direction: -1 is left and 1 is right, while for the vertical pair below 1
  // is up and -1 is down.
  action("NudgeLeft", at, "editor_nudge_left", PanelStyle::kTeal, tool, {-150, y},
         [panel] { panel->nudgeLeftRightWasPressed(-1); });
  action("NudgeRight", at, "editor_nudge_right", PanelStyle::kTeal, tool, {0, y},
         [panel] { panel->nudgeLeftRightWasPressed(1); });
  action("NudgeUp", at, "editor_nudge_up", PanelStyle::kTeal, tool, {150, y},
         [panel] { panel->nudgeUpDownWasPressed(1); });
  action("NudgeDown", at, "editor_nudge_down", PanelStyle::kTeal, tool, {300, y},
         [panel] { panel->nudgeUpDownWasPressed(-1); });
}

// A canvas of its own over the panels, which come to the front of theirs as they show.
void buildFrame() {
  // Created without a parent, so the frame is not part of the interface root and has to be removed
  // separately from it.
  GameObject* frameObject = GameObject::create("EditorFrame");
  frameObject->addComponent<RectTransform>();
  frameObject->addComponent<Canvas>()->sortingOrder = kFrameSortOrder;
  frameObject->addComponent<CanvasScaler>();
  frameObject->addComponent<EditorCanvasFit>();
  auto* titleBar = frameObject->addComponent<LevelEditorTitleBar>();
  RectTransform* bar = RectTransform::create("TitleBar", frameObject->transform());
  // Anchored to both upper corners with the pivot on the top edge: a width delta of 0 means the
  // full width of the canvas, and the bar hangs 120 down from the top.
  bar->anchorMin = {0.0f, 1.0f};
  bar->anchorMax = {1.0f, 1.0f};
  bar->pivot = {0.5f, 1.0f};
  bar->sizeDelta = {0, 120};
  bar->setAnchoredPosition({0, 0});
  bar->gameObject()->addComponent<Image>()->color = kBar;
  titleBar->bar = Ref<GameObject>(bar->gameObject());
  // The text box runs from -510 to -30 and the back button starts at -25, so a long title must
  // shrink instead of running on.
  Text* title = EditorStyle::label("Title", bar->transform(), {480, 90}, {-270, 0}, 46);
  title->alignment = TextAnchor::MiddleLeft;
  title->horizontalOverflowWrap = false;
  title->resizeTextForBestFit = true;
  title->resizeTextMaxSize = 46;
  titleBar->title = Ref<Text>(title);
  Button* back = action("BackToGame", bar->transform(), "editor_back_to_game", PanelStyle::kTeal, {190, 80}, {70, 0},
                        [titleBar] { titleBar->backToGameWasPressed(); });
  titleBar->backToGameButton = Ref<GameObject>(back->gameObject());
  Button* showAtLoad = action("ShowAtLoad", bar->transform(), "editor_show_at_load_disabled", PanelStyle::kGold,
                              {260, 110}, {310, 0}, [titleBar] { titleBar->toggleShowAtLoad(); });
  // The switch's long text takes two lines.
  Text* switchText = showAtLoad->gameObject()->getComponentInChildren<Text>(true);
  // Undoes the single-line setting from EditorStyle::button. The lower maximum size and the
  // smaller box of 220 x 80 leave room for the second line.
  switchText->horizontalOverflowWrap = true;
  switchText->resizeTextMaxSize = 26;
  switchText->rectTransform()->sizeDelta = {220, 80};
  titleBar->showAtLoadLabel =
      Ref<LocalizedUIText>(showAtLoad->gameObject()->getComponentInChildren<LocalizedUIText>(true));
  // Hidden only after its children have been built and looked up; the title bar component is on
  // the frame object, so it stays active and can show the bar again.
  bar->gameObject()->setActive(false);

  auto* close = frameObject->addComponent<LevelEditorCloseButton>();
  // A child of the frame and not of the bar, so each can be shown without the other.
  Button* closeButton = action("EditorCloseButton", frameObject->transform(), "editor_close", PanelStyle::kCoral,
                               {90, 80}, {0, 0}, [close] { close->closeButtonWasPressed(); });
  auto* closeRect = closeButton->gameObject()->getComponent<RectTransform>();
  // The offset is measured from the anchor, so moving the anchor to the upper right corner calls
  // for a new position. At -60 the button is centred on the height of the 120 bar.
  closeRect->anchorMin = closeRect->anchorMax = {1.0f, 1.0f};
  closeRect->setAnchoredPosition({-55, -60});
  closeButton->gameObject()->setActive(false);
  close->closeButton = Ref<GameObject>(closeButton->gameObject());

  Text* line = EditorStyle::label("FeedbackLine", frameObject->transform(), {1000, 60}, {0, 0}, 34);
  auto* lineRect = line->gameObject()->getComponent<RectTransform>();
  lineRect->anchorMin = lineRect->anchorMax = {0.5f, 1.0f};
  // The line is 60 high and centred 160 below the top, so it begins at 130, just 10 under the
  // title bar.
  lineRect->setAnchoredPosition({0, -160});
  line->color = PanelStyle::kGold;
  frameObject->addComponent<LevelEditorFeedbackText>()->feedbackDisplay = Ref<Text>(line);
}

}  // namespace

void LevelEditorPanelTemplates::registerAll() {
  LevelEditorCellTemplates::registerAll();
  Templates::add(kRowButton, buildRowButton);
  Templates::add(LevelEditorPlayfieldEditPanel::kPanelName, buildEditPanel);
  EditorLevelPanels::registerAll();
}

// Registration comes first because Templates::build finds a panel by its name. The pickers add
// their own recipes inside buildPanels.
void LevelEditorPanelTemplates::buildInterface(Transform* root) {
  registerAll();
  Templates::build(LevelEditorPlayfieldEditPanel::kPanelName, root);
  LevelEditorPickerTemplates::buildPanels(root);
  LevelReorderTemplates::buildPanel(root);
  LevelEditorSnapshotTemplates::buildSceneParts(root);
  EditorLevelPanels::build(root);
  buildFrame();
}

}  // namespace carom
