/*
 * Holds the recipes of the editor's three picker panels and of the small repeated pieces that fill
 * them. Each panel recipe starts with panelRoot, adds its controller to the same root and then
 * connects fields, labels and buttons to it. The repeated pieces are not built with the panels: a
 * controller gets the name of a recipe and a holder to put the results in. buildPanels registers
 * everything before it builds, since panels are looked up by name.
 */
#include "editor/pickers/LevelEditorPickerTemplates.h"

#include <functional>
#include <string>

#include "editor/frame/LevelEditorButtonTwiddler.h"
#include "editor/panels/EditorStyle.h"
#include "editor/pickers/LevelEditorLoadButton.h"
#include "editor/pickers/LevelEditorLoadPanelController.h"
#include "editor/pickers/LevelPanelButton.h"
#include "editor/pickers/LevelSetEditorPanel.h"
#include "editor/pickers/LoadLevelPanel.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

constexpr Rgba kCard = Rgba::fromHex(0x22355CFF);

// The handler is moved into the click signal, so whatever it captures must live as long as the
// button. The recipes below capture a component on the root above it.
Button* pickerAction(const char* name, Transform* parent, const char* caption, Rgba colour, Vector2 size, Vector2 at,
                     std::function<void()> press) {
  Button* button = EditorStyle::button(name, parent, caption, colour, size, at);
  button->onClick().connect(std::move(press));
  return button;
}

// A panel over the whole canvas in the editor's frame, with its close button and title.
Transform* panelRoot(GameObject& root, const char* title) {
  root.addComponent<RectTransform>()->stretchToParent();
  root.addComponent<Image>()->color = PanelStyle::kNight;
  // It stands over the panel that opened it, which comes back when it closes.
  root.addComponent<PanelMover>()->panelIsModal = true;
  auto* frame = root.addComponent<LevelEditorButtonTwiddler>();
  frame->showClose = true;
  frame->title = title;
  return root.transform();
}

// An input field is a tinted face with a text child that the field writes into. The child is 30
// narrower and 16 lower than the face, which keeps typed text off the border: a 560 x 90 field
// leaves 530 x 74 for it.
InputField* textField(const char* name, Transform* parent, Vector2 size, Vector2 at) {
  Image* face = PanelStyle::art(name, parent, "ui_button", size, at);
  face->color = PanelStyle::kCream;
  auto* field = face->gameObject()->addComponent<InputField>();
  Text* typed =
      EditorStyle::label(std::string(name) + " Text", face->transform(), {size.x - 30, size.y - 16}, {0, 0}, 32);
  typed->color = PanelStyle::kInk;
  field->textComponent = Ref<Text>(typed);
  field->characterLimit = 200;
  return field;
}

// Cells are placed 10 apart with a fixed number of columns, so size must allow for the gaps:
// columns * cell.x + (columns - 1) * 10 units across.
Transform* grid(const char* name, Transform* parent, Vector2 size, Vector2 at, Vector2 cell, int columns) {
  RectTransform* rect = EditorStyle::placed(name, parent, size, at);
  auto* layout = rect->gameObject()->addComponent<GridLayoutGroup>();
  layout->cellSize = cell;
  layout->spacing = {10, 10};
  // Fixing the column count keeps the rows the same whatever number of children the holder has.
  layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = columns;
  return rect->transform();
}

// Recipe for one card of the set picker. Its size has to match the cell that buildSetPicker gives
// its grid.
void buildLoadButton(GameObject& root) {
  root.addComponent<RectTransform>()->sizeDelta = {240, 250};
  root.addComponent<Image>()->color = kCard;
  auto* card = root.addComponent<LevelEditorLoadButton>();
  auto* button = root.addComponent<Button>();
  // The card and the button are components of the same object, so the captured pointer goes when
  // the button does.
  button->onClick().connect([card] { card->buttonWasPressed(); });
  RectTransform* snap = EditorStyle::placed("Snapshot", root.transform(), {200, 160}, {0, 20});
  auto* image = snap->gameObject()->addComponent<RawImage>();
  // The snapshot lets the pointer through, so a press on the picture counts as a press on the
  // card.
  image->raycastTarget = false;
  card->snapshot = Ref<RawImage>(image);
  // setLevel resizes this rectangle to the picture's proportions. The two limits below repeat its
  // starting size of 200 x 160 and should change with it.
  card->snapRect = Ref<RectTransform>(snap);
  card->maxSnapWidth = 200;
  card->maxSnapHeight = 160;
  Text* label = EditorStyle::label("SetName", root.transform(), {230, 50}, {0, -95}, 26);
  // Set ids can be long, so the name stays on one line and shrinks from 26 down to 14.
  label->horizontalOverflowWrap = false;
  label->resizeTextForBestFit = true;
  label->resizeTextMinSize = 14;
  label->resizeTextMaxSize = 26;
  card->levelName = Ref<Text>(label);
}

void buildSetPicker(GameObject& root) {
  Transform* at = panelRoot(root, "editor_pick_set_title");
  auto* panel = root.addComponent<LevelEditorLoadPanelController>();
  panel->firstButton = LevelEditorPickerTemplates::kLoadButton;
  // Room for exactly one page: four columns take 4 * 240 + 3 * 10 = 990 of 1000, and five rows
  // take 5 * 250 + 4 * 10 = 1290 of 1300. That makes 20 cards, the controller's kPageSize, so a
  // larger page needs another layout.
  panel->buttonHolder = Ref<Transform>(grid("SetButtons", at, {1000, 1300}, {0, -20}, {240, 250}, 4));
  InputField* filter = textField("NameFilter", at, {560, 90}, {-180, 720});
  panel->nameFilterInput = Ref<InputField>(filter);
  // Typing alone does not filter the list; the controller reads the field when this button is
  // pressed.
  pickerAction("ApplyFilter", at, "editor_filter", PanelStyle::kTeal, {220, 90}, {240, 720},
               [panel] { panel->inputDidEnter(); });
  pickerAction("Prev", at, "editor_previous_page", PanelStyle::kTeal, {220, 90}, {-330, -760},
               [panel] { panel->prevButtonWasPressed(); });
  pickerAction("Next", at, "editor_next_page", PanelStyle::kTeal, {220, 90}, {330, -760},
               [panel] { panel->nextButtonWasPressed(); });
  panel->rangeLabel = Ref<Text>(EditorStyle::label("Range", at, {300, 70}, {0, -760}, 34));
  Image* spinny = PanelStyle::art("Spinny", at, "editor_rotate_marker", {80, 80}, {420, 720});
  // Hidden until the controller turns it on while it fills a page.
  spinny->gameObject()->setActive(false);
  panel->spinny = Ref<GameObject>(spinny->gameObject());
}

void buildFileButton(GameObject& root) {
  root.addComponent<RectTransform>()->sizeDelta = {300, 80};
  root.addComponent<Image>()->color = kCard;
  auto* file = root.addComponent<LevelPanelButton>();
  root.addComponent<Button>()->onClick().connect([file] { file->buttonWasPressed(); });
  file->label = Ref<Text>(EditorStyle::label("FileName", root.transform(), {280, 70}, {0, 0}, 30));
  // A new file button starts hidden, so it has to be activated before it can be seen.
  root.setActive(false);
}

void buildFileList(GameObject& root) {
  Transform* at = panelRoot(root, "editor_pick_level_title");
  auto* panel = root.addComponent<LoadLevelPanel>();
  panel->firstButton = LevelEditorPickerTemplates::kFileButton;
  // Three columns take 3 * 300 + 2 * 10 = 920 of 960, and eleven rows take 11 * 80 + 10 * 10 = 980
  // of 1000, so 33 files fit before the list runs over its holder.
  panel->buttonHolder = Ref<Transform>(grid("FileButtons", at, {960, 1000}, {0, 60}, {300, 80}, 3));
  panel->filterField = Ref<InputField>(textField("FileFilter", at, {560, 90}, {-180, 720}));
  pickerAction("ApplyFileFilter", at, "editor_filter", PanelStyle::kTeal, {220, 90}, {240, 720},
               [panel] { panel->FilterFieldEditComplete(); });
  pickerAction("PrevFiles", at, "editor_previous_page", PanelStyle::kTeal, {220, 90}, {-330, -560},
               [panel] { panel->prevWasPressed(); });
  pickerAction("NextFiles", at, "editor_next_page", PanelStyle::kTeal, {220, 90}, {330, -560},
               [panel] { panel->nextWasPressed(); });
  // The opener names these two buttons.
  Button* yes = pickerAction("Yes", at, "editor_done", PanelStyle::kCoral, {260, 90}, {-150, -700},
                             [panel] { panel->yesWasPressed(); });
  Button* no = pickerAction("No", at, "editor_cancel", PanelStyle::kCoral, {260, 90}, {150, -700},
                            [panel] { panel->cancelWasPressed(); });
  // EditorStyle::button returns the button and not its text, so the label is looked up among its
  // children to let the panel change the wording.
  panel->yesButtonLabel = Ref<Text>(yes->gameObject()->getComponentInChildren<Text>(true));
  panel->noButtonLabel = Ref<Text>(no->gameObject()->getComponentInChildren<Text>(true));
}

// The root itself is the field here, so the face is put together by hand: PanelStyle::art would
// make a child object instead. The text box of 870 x 64 keeps the margins of textField.
void buildEntryField(GameObject& root) {
  root.addComponent<RectTransform>()->sizeDelta = {900, 80};
  Image* face = root.addComponent<Image>();
  face->sprite = PanelStyle::vectorSprite("ui_button");
  face->color = PanelStyle::kCream;
  auto* field = root.addComponent<InputField>();
  Text* typed = EditorStyle::label("EntryText", root.transform(), {870, 64}, {0, 0}, 30);
  typed->color = PanelStyle::kInk;
  field->textComponent = Ref<Text>(typed);
  field->characterLimit = 400;
}

void buildEntryEditor(GameObject& root) {
  Transform* at = panelRoot(root, "editor_set_entries_title");
  auto* panel = root.addComponent<LevelSetEditorPanel>();
  // Despite its name this is the name of a recipe and not a field; the panel makes its entry
  // fields from it.
  panel->inputField = LevelEditorPickerTemplates::kEntryField;
  RectTransform* column = EditorStyle::placed("Entries", at, {900, 1200}, {0, 40});
  auto* layout = column->gameObject()->addComponent<VerticalLayoutGroup>();
  layout->spacing = 12;
  // With both height options off, an entry keeps the 80 units of its recipe and is not stretched
  // to fill the column. Thirteen entries fit, as 13 * 80 + 12 * 12 = 1184 of 1200.
  layout->childForceExpandHeight = false;
  layout->childControlHeight = false;
  panel->fieldHolder = Ref<Transform>(column->transform());
  pickerAction("SaveSets", at, "editor_save", PanelStyle::kCoral, {260, 90}, {-150, -700},
               [panel] { panel->saveSetsWasPressed(); });
  pickerAction("CancelSets", at, "editor_cancel", PanelStyle::kTeal, {260, 90}, {150, -700},
               [panel] { panel->cancelWasPressed(); });
}

}  // namespace

// The first three recipes are for pieces made on demand, the last three for whole panels. The
// names given to controllers as firstButton and inputField must be among those added here.
void LevelEditorPickerTemplates::registerAll() {
  Templates::add(kLoadButton, buildLoadButton);
  Templates::add(kFileButton, buildFileButton);
  Templates::add(kEntryField, buildEntryField);
  Templates::add(LevelEditorLoadPanelController::kPanelName, buildSetPicker);
  Templates::add(LoadLevelPanel::kPanelName, buildFileList);
  Templates::add(LevelSetEditorPanel::kPanelName, buildEntryEditor);
}

void LevelEditorPickerTemplates::buildPanels(Transform* root) {
  registerAll();
  // A new picker panel has to be added both to this list and to registerAll, or it is either never
  // built or not found.
  for (const char* panel :
       {LevelEditorLoadPanelController::kPanelName, LoadLevelPanel::kPanelName, LevelSetEditorPanel::kPanelName}) {
    Templates::build(panel, root);
  }
}

}  // namespace carom
