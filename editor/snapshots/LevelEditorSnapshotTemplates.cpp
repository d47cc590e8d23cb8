/*
 * Builds the object trees of the snapshot parts in code and wires their components together. Each
 * build function fills an empty root object: it adds the components, creates the children and
 * stores references to them in the component that will drive them. registerAll files these
 * functions under their template names, and buildSceneParts then builds the two parts that belong
 * to the scene itself. The stack gets its previews and row numbers by template name, so those
 * recipes must be registered before it asks for them.
 */
#include "editor/snapshots/LevelEditorSnapshotTemplates.h"

#include <functional>
#include <string>

#include "editor/panels/EditorStyle.h"
#include "editor/snapshots/LevelEditorRowNumbers.h"
#include "editor/snapshots/LevelEditorSetDragIcon.h"
#include "editor/snapshots/LevelEditorSetSnapPreview.h"
#include "editor/snapshots/LevelEditorSimpleScrollButton.h"
#include "editor/snapshots/LevelEditorSnapLevelPreview.h"
#include "editor/snapshots/LevelEditorSnapshotRect.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/RectMask2D.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

// The previews' width, from which other sizes follow: the row number height below comes to 84 *
// 420 / 588 = 60 units.
constexpr float kSnapWidth = 420.0f;
constexpr float kStackWidth = 560.0f;
constexpr float kStackHeight = 1180.0f;
// A board row (84 units of a 588-unit board) at the previews' width, so numbers stand by their rows.
constexpr float kNumberHeight = 84.0f * kSnapWidth / 588.0f;
constexpr Rgba kHighlight = Rgba::fromHex(0x3CC46B99);
constexpr Rgba kBadRows = Rgba::fromHex(0xE8553D99);
constexpr Rgba kBorder = Rgba::fromHex(0xFFD54FFF);

void buildCaptureFrame(GameObject& root) {
  auto* rect = root.addComponent<RectTransform>();
  rect->stretchToParent();
  auto* frame = root.addComponent<LevelEditorSnapshotRect>();
  // 420 + 168 = 588 units, the full board width, while the label inside keeps to the width of a
  // preview.
  RectTransform* strip = EditorStyle::placed("SnapshotTitle", root.transform(), {kSnapWidth + 168, 60}, {0, 0});
  strip->gameObject()->addComponent<Image>()->color = PanelStyle::kInk;
  // LevelEditorSnapshotRect treats a missing strip or label as "no title", so without these two
  // references snapshots are still taken, but untitled.
  frame->extraRect = Ref<RectTransform>(strip);
  frame->snapLabel = Ref<Text>(EditorStyle::label("SnapshotLabel", strip->transform(), {kSnapWidth, 56}, {0, 0}, 34));
}

void buildDragIcon(GameObject& root) {
  auto* rect = root.addComponent<RectTransform>();
  rect->sizeDelta = {kSnapWidth / 2, 50};
  auto* image = root.addComponent<RawImage>();
  // The icon must not catch the pointer itself, or it would hide what lies under it from the drag.
  image->raycastTarget = false;
  auto* icon = root.addComponent<LevelEditorSetDragIcon>();
  icon->snapshot = Ref<RawImage>(image);
  icon->myRect = Ref<RectTransform>(rect);
  // Parked out of view until a drag needs it; the object itself stays active.
  rect->setAnchoredPosition({0, LevelEditorSetDragIcon::kOutOfSight});
}

// A preview is one pointer target with several layers: the snapshot, the top border, the cover for
// bad rows, the highlight and the set id. The images among the layers ignore the pointer, so that
// presses reach the clear image on the root.
void buildPreview(GameObject& root) {
  auto* rect = root.addComponent<RectTransform>();
  rect->sizeDelta = {kSnapWidth, 50};
  // The whole preview takes the pointer.
  root.addComponent<Image>()->color = Rgba::clear();
  auto* preview = root.addComponent<LevelEditorSetSnapPreview>();
  preview->myRect = Ref<RectTransform>(rect);
  preview->maxSnapWidth = kSnapWidth;
  RectTransform* snap = EditorStyle::placed("Snapshot", root.transform(), {kSnapWidth, 50}, {0, 0});
  auto* image = snap->gameObject()->addComponent<RawImage>();
  image->raycastTarget = false;
  preview->snapshot = Ref<RawImage>(image);
  preview->snapRect = Ref<RectTransform>(snap);
  Image* border = PanelStyle::art("TopBorder", root.transform(), "ui_button", {kSnapWidth, 3}, {0, 0});
  border->color = kBorder;
  border->raycastTarget = false;
  auto* borderRect = border->rectTransform();
  // Both anchors sit at the middle of the top edge, so the border line follows that edge when the
  // preview changes height.
  borderRect->anchorMin = {0.5f, 1.0f};
  borderRect->anchorMax = {0.5f, 1.0f};
  preview->topBorder = Ref<GameObject>(border->gameObject());
  RectTransform* cover = EditorStyle::placed("BadRows", root.transform(), {kSnapWidth, 10}, {0, 0});
  auto* coverImage = cover->gameObject()->addComponent<Image>();
  coverImage->color = kBadRows;
  coverImage->raycastTarget = false;
  // Cover and highlight start hidden; the preview holds references to both and can switch them on.
  cover->gameObject()->setActive(false);
  preview->badRowCover = Ref<RectTransform>(cover);
  RectTransform* highlight = EditorStyle::placed("Highlight", root.transform(), {kSnapWidth, 50}, {0, 0});
  auto* highlightImage = highlight->gameObject()->addComponent<Image>();
  highlightImage->color = kHighlight;
  highlightImage->raycastTarget = false;
  highlight->gameObject()->setActive(false);
  preview->highlightRect = Ref<Image>(highlightImage);
  Text* label = EditorStyle::label("SetID", root.transform(), {kSnapWidth, 30}, {0, 0}, 24);
  label->alignment = TextAnchor::LowerLeft;
  // Anchored to the bottom edge, the id keeps its place 16 units above it whatever height the
  // preview has.
  label->rectTransform()->anchorMin = label->rectTransform()->anchorMax = {0.5f, 0.0f};
  label->rectTransform()->setAnchoredPosition({0, 16});
  preview->setIDLabel = Ref<Text>(label);
}

void buildRowNumber(GameObject& root) {
  // As tall as one board row at preview scale, so that a column of numbers keeps step with the
  // rows beside it.
  root.addComponent<RectTransform>()->sizeDelta = {60, kNumberHeight};
  auto* text = root.addComponent<Text>();
  text->fontSize = 24;
  text->alignment = TextAnchor::MiddleRight;
  text->raycastTarget = false;
  Image* marker = PanelStyle::art("AdvanceMarker", root.transform(), "editor_procedural_marker", {20, 20}, {-40, 0});
  marker->raycastTarget = false;
  // The marker is part of each number from the start and stays hidden until it is switched on.
  marker->gameObject()->setActive(false);
}

void optionButton(Transform* box, const char* name, const char* caption, float x, float y,
                  std::function<void()> press) {
  Button* button = EditorStyle::button(name, box, caption, PanelStyle::kTeal, {200, 56}, {x, y});
  button->onClick().connect(std::move(press));
}

// Builds the buttons that act on a set and connects each to its handler in the stack. They go
// under the given holder, which buildStack places inside the stack's own tree.
void buildOptions(LevelEditorSnapLevelPreview& stack, Transform* holder) {
  RectTransform* box = EditorStyle::placed("LevelSetOptions", holder, {kSnapWidth, 100}, {0, 0});
  // The handlers keep this plain pointer, so the stack must live as long as its buttons can be
  // pressed.
  LevelEditorSnapLevelPreview* s = &stack;
  // The buttons are 200 wide and 105 units off the middle, which leaves 10 between a pair. At 88
  // up or down and 56 high, they start 60 units from the box's centre, 10 outside its 100-unit
  // height.
  optionButton(box->transform(), "InsertAbove", "editor_set_insert_above", -105, 88,
               [s] { s->insertAboveWasPressed(); });
  optionButton(box->transform(), "Duplicate", "editor_set_duplicate", 105, 88, [s] { s->duplicateWasPressed(); });
  optionButton(box->transform(), "InsertBelow", "editor_set_insert_below", -105, -88,
               [s] { s->insertBelowWasPressed(); });
  optionButton(box->transform(), "Replace", "editor_set_replace", 105, -88, [s] { s->loadSelectedSetWasPressed(); });
  optionButton(box->transform(), "Remove", "editor_set_remove", -300, 0, [s] { s->removeSelectedSetWasPressed(); });
  optionButton(box->transform(), "Edit", "editor_set_edit", 300, 0, [s] { s->editSelectedButtonWasPressed(); });
  // Hidden at first; the stack receives the whole box as one reference, so it can show or hide all
  // the buttons together.
  box->gameObject()->setActive(false);
  stack.levelSetOptions = Ref<RectTransform>(box);
}

void scrollButton(Transform* parent, const char* name, const char* caption, float y, float speed,
                  RectTransform* target) {
  // 560 / 2 - 60 = 220 puts the centre of a button 120 wide so that its right side meets the
  // stack's edge at 280.
  Button* button = EditorStyle::button(name, parent, caption, PanelStyle::kGold, {120, 60}, {kStackWidth / 2 - 60, y});
  auto* scroll = button->gameObject()->addComponent<LevelEditorSimpleScrollButton>();
  scroll->scrollSpeed = speed;
  // The button moves another object than its own parent: it sits on the stack's root and stays in
  // place while the container scrolls.
  scroll->target = Ref<RectTransform>(target);
}

// Lays out the scrolling stack. The root is the fixed window and the container holds what moves;
// the previews' holder and the number column are both children of the container, so they cannot
// drift apart when it scrolls.
void buildStack(GameObject& root) {
  auto* rect = root.addComponent<RectTransform>();
  rect->sizeDelta = {kStackWidth, kStackHeight};
  root.addComponent<Image>()->color = PanelStyle::kInk;
  // Clips the children to the root's area, since the container can be moved beyond it.
  root.addComponent<RectMask2D>();
  auto* stack = root.addComponent<LevelEditorSnapLevelPreview>();
  stack->myRect = Ref<RectTransform>(rect);
  // Only the name is stored; the preview recipe itself is looked up through Templates.
  stack->snapTemplate = LevelEditorSnapshotTemplates::kSetPreview;
  // Previews and numbers move together in the container, which the scroll buttons move.
  RectTransform* container = EditorStyle::placed("SetContainer", root.transform(), {kStackWidth, kStackHeight}, {0, 0});
  stack->scrollContainer = Ref<RectTransform>(container);
  // Centred at 60 and 420 wide, the previews run from -150 to 270 within a stack that runs from
  // -280 to 280. The number column below, centred at -240 and 60 wide, takes -270 to -210 on their
  // left.
  RectTransform* sets = EditorStyle::placed("Sets", container->transform(), {kSnapWidth, 10}, {60, 0});
  stack->snapHolder = Ref<Transform>(sets->transform());
  RectTransform* column = EditorStyle::placed("RowNumbers", container->transform(), {60, kStackHeight}, {-240, 0});
  column->anchorMin = {0.5f, 0.0f};
  column->anchorMax = {0.5f, 1.0f};
  // With the anchors spread from bottom to top, the height here is a difference from the
  // container's height. Zero makes the column match the container; the 1180 given at creation
  // would be added on top.
  column->sizeDelta = {60, 0};
  auto* layout = column->gameObject()->addComponent<VerticalLayoutGroup>();
  layout->childAlignment = TextAnchor::LowerCenter;
  // Numbers keep their own height and pile up from the bottom. Stretching them to fill the column
  // would move them away from their rows.
  layout->childForceExpandHeight = false;
  layout->childControlHeight = false;
  // The previews start half the container's padding above its bottom.
  layout->padding = {0, 0, 0, 75};
  auto* numbers = column->gameObject()->addComponent<LevelEditorRowNumbers>();
  numbers->template_ = LevelEditorSnapshotTemplates::kRowNumber;
  numbers->holder = Ref<Transform>(column->transform());
  stack->rowNumbers = Ref<LevelEditorRowNumbers>(numbers);
  buildOptions(*stack, sets->transform());
  // Both buttons drive the same container, with opposite speeds. At 590 - 40 = 550 and 60 high,
  // the upper one ends 10 units below the stack's top edge, and the lower one mirrors it.
  scrollButton(root.transform(), "ScrollUp", "editor_scroll_up", kStackHeight / 2 - 40, -600, container);
  scrollButton(root.transform(), "ScrollDown", "editor_scroll_down", -kStackHeight / 2 + 40, 600, container);
}

}  // namespace

// Only files the recipes by name; nothing is built until Templates::build is called with one of
// the names.
void LevelEditorSnapshotTemplates::registerAll() {
  Templates::add(kCaptureFrame, buildCaptureFrame);
  Templates::add(kSetDragIcon, buildDragIcon);
  Templates::add(kSetPreview, buildPreview);
  Templates::add(kRowNumber, buildRowNumber);
  Templates::add(kSetStack, buildStack);
}

void LevelEditorSnapshotTemplates::buildSceneParts(Transform* root) {
  // Has to come first, because the builds below find their recipes by name.
  registerAll();
  Templates::build(kCaptureFrame, root);
  GameObject* icon = Templates::build(kSetDragIcon, root);
  // The recipe sees only the icon's own object, so the link to the interface root is added here.
  // It is skipped when no icon was built.
  if (auto* drag = icon ? icon->getComponent<LevelEditorSetDragIcon>() : nullptr) {
    drag->parentRect = Ref<RectTransform>(root->gameObject()->getComponent<RectTransform>());
  }
}

}  // namespace carom
