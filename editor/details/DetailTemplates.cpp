/*
 * Registers the builders that make the row details and block details panels and the entries that
 * fill their grids. A builder dresses the root object it is given: it adds the controlling
 * component, creates the children and stores references to them in that component's fields. Button
 * callbacks capture the component by raw pointer, which relies on the buttons sitting beneath the
 * object that holds it. The panels don't create their entries here; they are handed template names
 * to make them from.
 */
#include "editor/details/DetailTemplates.h"

#include "editor/cells/LevelEditorBlockPlace.h"
#include "editor/cells/LevelEditorCellTemplates.h"
#include "editor/details/LevelEditorBlockCount.h"
#include "editor/details/LevelEditorBlockDetails.h"
#include "editor/details/LevelEditorBlockTickMark.h"
#include "editor/details/LevelEditorRowDetailDragControl.h"
#include "editor/details/LevelEditorRowDetailItem.h"
#include "editor/details/LevelEditorRowDetails.h"
#include "editor/details/LevelEditorRowPreview.h"
#include "editor/details/LevelRowDetailBlockSelector.h"
#include "editor/panels/EditorPanelParts.h"
#include "editor/panels/EditorStyle.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

// Also the cell size of the grids that hold these entries, so a change here resizes both; ten
// across take 960 of the grids' 1000 units.
constexpr Vector2 kWeightCellSize{96, 128};
constexpr Vector2 kCountSize{128, 118};
constexpr std::int32_t kAdjustStep = 10;
constexpr Rgba kEntryColour = Rgba::fromHex(0x2A3C63FF);
constexpr Rgba kItemColour = Rgba::fromHex(0x34466EFF);

// The marker, the weight label and its two adjust buttons along the bottom of an entry.
void addWeightMarks(GameObject& root, float width, float bottom) {
  // Offsets count from the entry's centre and bottom is half its height: for the 96 by 128 cell
  // the label lies at y -48 and the buttons at x -33 and 33.
  auto* tick = root.addComponent<LevelEditorBlockTickMark>();
  Image* marker =
      PanelStyle::art("TickMark", root.transform(), "editor_button", {22, 22}, {width / 2 - 14, -bottom + 40});
  marker->color = PanelStyle::kGold;
  // Keeps the marker from catching presses aimed at what lies under it.
  marker->raycastTarget = false;
  tick->tickMark = Ref<GameObject>(marker->gameObject());
  Text* weight = EditorStyle::label("Weight", root.transform(), {width, 30}, {0, -bottom + 16}, 22);
  tick->weightLabel = Ref<Text>(weight);
  EditorPanelParts::symbol("Less", root.transform(), "-", PanelStyle::kCoral, {30, 30}, {-width / 2 + 15, -bottom + 16},
                           [tick] { tick->adjustWeightWasPressed(-kAdjustStep); });
  EditorPanelParts::symbol("More", root.transform(), "+", PanelStyle::kTeal, {30, 30}, {width / 2 - 15, -bottom + 16},
                           [tick] { tick->adjustWeightWasPressed(kAdjustStep); });
}

void buildWeightCell(GameObject& root) {
  LevelEditorBlockPlace* cell = LevelEditorCellTemplates::buildPlainCell(root);
  // Has to follow buildPlainCell, which is relied on to supply the RectTransform; the taller size
  // leaves room for the weight label and buttons below.
  root.getComponent<RectTransform>()->sizeDelta = kWeightCellSize;
  // Presses here weigh the kind; they are not cell presses.
  if (Button* button = cell->button.get()) button->setEnabled(false);
  addWeightMarks(root, kWeightCellSize.x, kWeightCellSize.y / 2);
}

void buildCountEntry(GameObject& root) {
  root.addComponent<RectTransform>()->sizeDelta = kCountSize;
  root.addComponent<Image>()->color = kEntryColour;
  auto* entry = root.addComponent<LevelEditorBlockCount>();
  // The count spans y -15 to 55, clear of the weight label, which takes -58 to -28.
  entry->blockCountLabel = Ref<Text>(EditorStyle::label("Count", root.transform(), {kCountSize.x, 70}, {0, 20}, 48));
  addWeightMarks(root, kCountSize.x, kCountSize.y / 2);
}

// The title and description on the left, the value and its buttons on the right.
void buildValueItem(GameObject& root, float width) {
  const Vector2 size{width, 72};
  const float right = width / 2;
  root.addComponent<RectTransform>()->sizeDelta = size;
  Image* background = root.addComponent<Image>();
  background->color = kItemColour;
  auto* item = root.addComponent<LevelEditorRowDetailItem>();
  item->backgroundImage = Ref<Image>(background);
  // The 366 is the 350 units that the value and buttons take on the right, plus a gap of 8 on
  // either side of the text. At width 1000 the text is 634 wide, from x -492 to 142, and the value
  // starts at 150; at 526 only 160 remain for the text. A width of 366 or less would leave none.
  const float textWidth = width - 366;
  const float textAt = -right + 8 + textWidth / 2;
  const auto line = [&root, textWidth, textAt](const char* name, float y, float height, int fontSize) {
    Text* text = EditorStyle::label(name, root.transform(), {textWidth, height}, {textAt, y}, fontSize);
    text->alignment = TextAnchor::MiddleLeft;
    text->horizontalOverflowWrap = false;
    // Text too long for its line shrinks, down to size 10 at the least, and fontSize is the upper
    // limit.
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 10;
    text->resizeTextMaxSize = fontSize;
    return text;
  };
  Text* title = line("Title", 14, 38, 28);
  title->fontStyle = kFontBold;
  item->titleLabel = Ref<Text>(title);
  item->descriptionLabel = Ref<Text>(line("Description", -20, 28, 18));

  // The value itself is the drag handle; a click opens the typing field over it.
  const Vector2 valueSize{140, 60};
  const float valueAt = right - 280;
  Image* handle = PanelStyle::art("Value", root.transform(), "editor_button", valueSize, {valueAt, 0});
  handle->color = PanelStyle::kInk;
  // The control sits on the value's own object, so it needs this link to reach the item on the
  // root.
  handle->gameObject()->addComponent<LevelEditorRowDetailDragControl>()->details = Ref<LevelEditorRowDetailItem>(item);
  Text* value = EditorStyle::label("Value Text", handle->transform(), {130, 52}, {0, 0}, 28);
  value->resizeTextForBestFit = true;
  value->resizeTextMinSize = 12;
  value->resizeTextMaxSize = 28;
  item->valueLabel = Ref<Text>(value);
  InputField* editor = EditorPanelParts::field("ValueEditor", root.transform(), valueSize, {valueAt, 0});
  // A child of the field, so it shows and hides with it. At x -100 it touches the left edge of the
  // 140-wide field and lies over the end of the text area.
  EditorPanelParts::symbol("ValueDone", editor->transform(), "OK", PanelStyle::kTeal, {60, 56}, {-100, 0},
                           [item] { item->valueEditorDidComplete(); });
  item->valueEditor = Ref<InputField>(editor);
  // Hidden only once its parts and callback are in place, so an entry starts out showing the plain
  // value.
  editor->gameObject()->setActive(false);

  // The three buttons keep fixed distances from the right edge, so one layout serves every width;
  // at 1000 they span x 296 to 494.
  EditorPanelParts::symbol("Decrement", root.transform(), "-", PanelStyle::kCoral, {52, 60}, {right - 178, 0},
                           [item] { item->decrementWasPressed(); });
  EditorPanelParts::symbol("Increment", root.transform(), "+", PanelStyle::kTeal, {52, 60}, {right - 122, 0},
                           [item] { item->incrementWasPressed(); });
  EditorPanelParts::action("Default", root.transform(), "editor_default", PanelStyle::kGold, {84, 60}, {right - 48, 0},
                           [item] { item->defaultWasPressed(); });
}

LevelRowDetailBlockSelector* buildBlockPicker(Transform* panel) {
  RectTransform* cover = RectTransform::create("BlockPicker", panel);
  // Fills the whole parent, so the backdrop covers the panel's contents while the picker is open.
  cover->stretchToParent();
  cover->gameObject()->addComponent<Image>()->color = PanelStyle::kBackdrop;
  auto* picker = cover->gameObject()->addComponent<LevelRowDetailBlockSelector>();
  picker->blockTemplate = LevelEditorCellTemplates::kCell;
  EditorPanelParts::caption("PickerTitle", cover->transform(), "editor_pick_block", {1000, 60}, {0, 640}, 40);
  picker->grid =
      Ref<Transform>(EditorPanelParts::grid("PickerGrid", cover->transform(), {1000, 1000}, {0, 80}, {96, 96}, 10));
  EditorPanelParts::action("PickerCancel", cover->transform(), "editor_cancel", PanelStyle::kCoral, {240, 90},
                           {0, -560}, [picker] { picker->cancelWasPressed(); });
  // Starts hidden; the caller gets the picker component, which lives on this same cover object.
  cover->gameObject()->setActive(false);
  return picker;
}

LevelEditorRowPreview* buildRowPreview(Transform* panel, Vector2 at) {
  // The cell size drives the rest: the strip is 84 high, and seven cells with 4 units each to
  // spare make the grid 560 wide. The number ends at x -395, the cells run from -340 to 220 and
  // the score starts at 300, so none overlap.
  const float cell = 76;
  RectTransform* strip = EditorStyle::placed("RowPreview", panel, {1000, cell + 8}, at);
  strip->gameObject()->addComponent<Image>()->color = kEntryColour;
  auto* preview = strip->gameObject()->addComponent<LevelEditorRowPreview>();
  preview->cellTemplate = LevelEditorCellTemplates::kCell;
  preview->cellHolder = Ref<Transform>(
      EditorPanelParts::grid("PreviewCells", strip->transform(), {7 * (cell + 4), cell}, {-60, 0}, {cell, cell}, 7));
  Text* number = EditorStyle::label("PreviewRowNumber", strip->transform(), {90, cell}, {-440, 0}, 40);
  number->fontStyle = kFontBold;
  preview->rowNumberLabel = Ref<Text>(number);
  Text* score = EditorStyle::label("PreviewScore", strip->transform(), {190, cell}, {395, 0}, 26);
  score->resizeTextForBestFit = true;
  score->resizeTextMinSize = 12;
  score->resizeTextMaxSize = 26;
  preview->scoreLabel = Ref<Text>(score);
  return preview;
}

void buildRowDetails(GameObject& root) {
  // The children go under the transform returned here, while the controlling component goes on the
  // root itself.
  Transform* at = EditorPanelParts::panelRoot(root, "editor_title_row_details", true);
  auto* panel = root.addComponent<LevelEditorRowDetails>();
  const Vector2 button{250, 84};
  EditorPanelParts::action("DeleteRow", at, "editor_delete_row", PanelStyle::kCoral, button, {-390, 760},
                           [panel] { panel->deleteRowWasPressed(); });
  // The two conversion buttons share one position and would overlap if both were active, so the
  // panel is given each as an object it can switch on or off.
  panel->specificButton = Ref<GameObject>(
      EditorPanelParts::action("ToSpecific", at, "editor_to_specific", PanelStyle::kTeal, button, {-130, 760}, [panel] {
        panel->changeToSpecificWasPressed();
      })->gameObject());
  panel->proceduralButton =
      Ref<GameObject>(EditorPanelParts::action("ToProcedural", at, "editor_to_procedural", PanelStyle::kTeal, button,
                                               {-130, 760}, [panel] { panel->changeToProceduralWasPressed(); })
                          ->gameObject());
  Button* dropType = EditorPanelParts::symbol("DropType", at, "", PanelStyle::kGold, {480, 84}, {270, 760},
                                              [panel] { panel->dropTypeButtonWasPressed(); });
  // Relies on symbol creating a Text child even for an empty caption; the panel gets that label to
  // write the drop type into.
  Text* dropLabel = dropType->gameObject()->getComponentInChildren<Text>(true);
  dropLabel->resizeTextForBestFit = true;
  dropLabel->resizeTextMaxSize = 32;
  dropLabel->horizontalOverflowWrap = false;
  panel->dropTypeLabel = Ref<Text>(dropLabel);

  // Common parent of the four grids and their captions, so they can be hidden as one. Offsets
  // below count from its centre, which is 130 up: the counts grid at y 445 lies at 575 in the
  // panel.
  RectTransform* grids = EditorStyle::placed("WeightGrids", at, {1080, 1100}, {0, 130});
  panel->weightGrids = Ref<GameObject>(grids->gameObject());
  Transform* g = grids->transform();
  EditorPanelParts::caption("CountsTitle", g, "editor_block_counts", {1000, 44}, {0, 530}, 32);
  panel->firstBlockCount = DetailTemplates::kCountEntry;
  panel->countGridHolder = Ref<Transform>(EditorPanelParts::grid("Counts", g, {930, 120}, {0, 445}, kCountSize, 7));
  EditorPanelParts::caption("ColumnsTitle", g, "editor_block_columns", {1000, 44}, {0, 355}, 32);
  // Columns use the same entry template as counts; the holder an entry is put in tells them apart.
  panel->firstPositionBlock = DetailTemplates::kCountEntry;
  panel->positionGridHolder = Ref<Transform>(EditorPanelParts::grid("Columns", g, {930, 120}, {0, 270}, kCountSize, 7));
  EditorPanelParts::caption("KindsTitle", g, "editor_block_kinds", {1000, 44}, {0, 180}, 32);
  panel->firstBlock = DetailTemplates::kWeightCell;
  panel->tileGridHolder = Ref<Transform>(EditorPanelParts::grid("Kinds", g, {1000, 264}, {0, 25}, kWeightCellSize, 10));
  // The button is a child of the grid itself and so takes a cell beside the kinds. tileGridHolder
  // must be assigned before this line, which reads it as the parent.
  panel->addBlockButton =
      Ref<GameObject>(EditorPanelParts::symbol("AddKind", panel->tileGridHolder.get(), "+", PanelStyle::kTeal,
                                               kWeightCellSize, {0, 0}, [panel] { panel->addBlockForSetWasPressed(); })
                          ->gameObject());
  EditorPanelParts::caption("SecondaryTitle", g, "editor_block_secondary", {1000, 44}, {0, -130}, 32);
  panel->firstLootBlock = DetailTemplates::kWeightCell;
  panel->lootGridHolder =
      Ref<Transform>(EditorPanelParts::grid("Secondary", g, {1000, 264}, {0, -285}, kWeightCellSize, 10));
  panel->addLootBlockButton = Ref<GameObject>(
      EditorPanelParts::symbol("AddSecondary", panel->lootGridHolder.get(), "+", PanelStyle::kTeal, kWeightCellSize,
                               {0, 0}, [panel] { panel->addBlockForSecondaryWasPressed(); })
          ->gameObject());

  // Placed under the panel and not within the weight grids, so hiding those leaves the preview in
  // view. Its top at y -333 clears the lowest grid, which ends at -287.
  panel->rowPreview = Ref<LevelEditorRowPreview>(buildRowPreview(at, {0, -375}));
  panel->firstDetailItem = DetailTemplates::kValueItem;
  // Seven value items of height 72 take 504 of the 518 units and leave 14 for gaps; the width
  // matches the 1000 that kValueItem is built with.
  panel->detailItemHolder = Ref<Transform>(EditorPanelParts::column("Values", at, {1000, 518}, {0, -690}, 2));
  // Created last, so its full-size cover comes after the panel's other children.
  panel->blockSelector = Ref<LevelRowDetailBlockSelector>(buildBlockPicker(at));
}

void buildBlockDetails(GameObject& root) {
  Transform* at = EditorPanelParts::panelRoot(root, "editor_title_block_details", true);
  auto* panel = root.addComponent<LevelEditorBlockDetails>();
  EditorPanelParts::caption("KindsTitle", at, "editor_block_kinds", {1000, 50}, {0, 700}, 36);
  panel->firstBlock = DetailTemplates::kWeightCell;
  // The height takes nine rows of 128, 1152 units in all, with 48 left for gaps. The cells are the
  // same weight cells the row details panel uses.
  panel->tileGridHolder =
      Ref<Transform>(EditorPanelParts::grid("Kinds", at, {1000, 1200}, {0, 40}, kWeightCellSize, 10));
}

}  // namespace

void DetailTemplates::registerAll() {
  Templates::add(kWeightCell, buildWeightCell);
  Templates::add(kCountEntry, buildCountEntry);
  // A builder is passed the root alone, so the lambdas fix the width: 1000 for the full column and
  // 526 for a narrow variant of the same layout.
  Templates::add(kValueItem, [](GameObject& root) { buildValueItem(root, 1000); });
  Templates::add(kNarrowValueItem, [](GameObject& root) { buildValueItem(root, 526); });
  // Panels are registered under the names their own classes declare, so a request by that name
  // reaches these builders.
  Templates::add(LevelEditorRowDetails::kPanelName, buildRowDetails);
  Templates::add(LevelEditorBlockDetails::kPanelName, buildBlockDetails);
}

}  // namespace carom
