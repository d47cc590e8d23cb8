/*
 * Shows one board row's state beside the board and lets its row be dragged onto another slot. Each
 * button reads its row from the controller by rowNumber and reads it again whenever the board
 * posts that its rows changed. During a drag the source, the destination and the dragging flag
 * live on the controller, where begin, move and end share them, and the drop goes through the
 * playfield's replaceRowMeta.
 */
#include "editor/playfield/LevelEditorRowDetailButton.h"

#include <string>

#include "editor/controller/LevelEditorController.h"
#include "editor/playfield/LevelEditorPlayfield.h"
#include "engine/notifications/NotificationServer.h"
#include "levels/rows/LevelRowMeta.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

constexpr Rgba kEmptySlotColour = Rgba::fromHex(0x4A5670FF);

LevelEditorController* rowEditor() { return LevelEditorController::current(); }


}  // namespace

void LevelEditorRowDetailButton::reset(std::int32_t row, LevelEditorPlayfield& board) {
  // The colour is taken once, because on a later reset the backdrop may already carry the
  // empty-slot or drop colour, which would then pass for the normal one.
  if (!colourTaken_) {
    colourTaken_ = true;
    if (Image* backdrop = svgBackdrop.get()) startColor = backdrop->color;
  }
  gameObject()->setName("ROW_" + std::to_string(row));
  rowNumber = row;
  playfield = Ref<LevelEditorPlayfield>(&board);
  if (Text* label = rowLabel.get()) label->text = std::to_string(row);
  updateDisplay();
  // One subscription lasts across resets: the handler reads rowNumber when it runs, so a button
  // given another row needs no new one.
  if (!isListening) {
    isListening = true;
    rowsChanged_ = NotificationServer::instance().subscribe(gameObject(), LevelEditorPlayfield::kRowsDidChange,
                                                            NotificationServer::SimpleAction([this] { updateDisplay(); }));
  }
}

// Chooses by myRow, so updateDisplay sets that field before it calls here; a drag calls it to take
// the drop colour off.
void LevelEditorRowDetailButton::restoreColour() {
  if (Image* backdrop = svgBackdrop.get()) backdrop->color = myRow ? startColor : kEmptySlotColour;
}

void LevelEditorRowDetailButton::updateDisplay() {
  LevelEditorController* controller = rowEditor();
  myRow = controller ? controller->rowAtIndex(rowNumber) : nullptr;
  if (!myRow) {
    showNullRow();
    return;
  }
  setActive(proceduralIcon, !myRow->isSpecificRow());
  setActive(specificIcon, myRow->isSpecificRow());
  restoreColour();
}

void LevelEditorRowDetailButton::showNullRow() {
  setActive(proceduralIcon, false);
  setActive(specificIcon, false);
  // An empty slot stays pressable: its details make a row there.
  restoreColour();
}

void LevelEditorRowDetailButton::buttonWasPressed() { MenuController::showUI(kRowDetailsPanel, std::any(rowNumber)); }

void LevelEditorRowDetailButton::setToDragSource(LevelEditorRowDetailButton* source) {
  if (LevelEditorController* controller = rowEditor()) {
    controller->rowDetailDragSource = Ref<LevelEditorRowDetailButton>(source);
  }
}

void LevelEditorRowDetailButton::onPointerDown(PointerEventData&) { didDrag = false; }

void LevelEditorRowDetailButton::onPointerUp(PointerEventData&) {
  // onPointerDown clears didDrag and onBeginDrag sets it, so the release that ends a drag does not
  // open the details.
  if (!didDrag) buttonWasPressed();
}

LevelEditorRowDetailButton* LevelEditorRowDetailButton::buttonAt(Vector2 screen) const {
  Transform* column = transform()->parent();
  if (column == nullptr) return nullptr;
  for (Transform* child : column->children()) {
    GameObject* object = child->gameObject();
    auto* button = object->getComponent<LevelEditorRowDetailButton>();
    auto* rect = object->getComponent<RectTransform>();
    if (button && rect && object->activeInHierarchy() && rect->screenRect().contains(screen)) return button;
  }
  return nullptr;
}

void LevelEditorRowDetailButton::moveDragIcon(Vector2 screen) {
  GameObject* icon = dragIcon.get();
  if (icon == nullptr) return;
  auto* rect = icon->getComponent<RectTransform>();
  const RectTransform* area = rect ? rect->parentRect() : nullptr;
  Vector2 local;
  if (area && area->screenPointToLocalPoint(screen, local)) rect->setAnchoredPosition(local);
}

void LevelEditorRowDetailButton::onBeginDrag(PointerEventData& data) {
  LevelEditorController* controller = rowEditor();
  if (controller == nullptr) return;
  setToDragSource(this);
  if (!dragIcon) {
    Transform* parent = transform()->parent();
    Transform* grandparent = parent ? parent->parent() : transform();
    Image* icon = PanelStyle::art("RowDragIcon", grandparent, "editor_procedural_marker", {56, 56}, {0, 0});
    // The icon follows the pointer and would otherwise catch the raycasts meant for what lies
    // beneath it.
    icon->raycastTarget = false;
    dragIcon = Ref<GameObject>(icon->gameObject());
  }
  dragIcon->setActive(true);
  dragIcon->transform()->setAsLastSibling();
  moveDragIcon(data.position);
  didDrag = true;
  controller->rowDetailIsDragging = true;
}

void LevelEditorRowDetailButton::onDrag(PointerEventData& data) {
  moveDragIcon(data.position);
  LevelEditorController* controller = rowEditor();
  if (controller == nullptr || !controller->rowDetailIsDragging) return;
  LevelEditorRowDetailButton* over = buttonAt(data.position);
  LevelEditorRowDetailButton* previous = controller->rowDetailDragDestination.get();
  // Colours change only on crossing a border. Going from row 5 to row 6 restores 5 and paints 6;
  // going off the column gives null, which restores 6 and paints nothing.
  if (previous == over) return;
  if (previous) previous->restoreColour();
  controller->rowDetailDragDestination = Ref<LevelEditorRowDetailButton>(over);
  if (over && over != this) {
    if (Image* backdrop = over->svgBackdrop.get()) backdrop->color = kDropColour;
  }
}

void LevelEditorRowDetailButton::onEndDrag(PointerEventData& data) {
  setActive(dragIcon, false);
  LevelEditorController* controller = rowEditor();
  if (controller == nullptr) return;
  // Takes the destination from the release point, and has to run while rowDetailIsDragging is
  // still true, or onDrag would return before looking.
  onDrag(data);
  LevelEditorRowDetailButton* destination = controller->rowDetailDragDestination.get();
  LevelEditorRowDetailButton* source = controller->rowDetailDragSource.get();
  if (destination && source && destination != source) {
    destination->restoreColour();
    const std::shared_ptr<LevelRowMeta> row = controller->rowAtIndex(source->rowNumber);
    LevelEditorPlayfield* board = playfield.get();
    // Dragging row 2 onto row 5 passes row 2's meta with index 5. An empty source slot gives no
    // row, so the destination keeps its own.
    if (row && board) board->replaceRowMeta(row, destination->rowNumber);
  }
  controller->rowDetailIsDragging = false;
  controller->rowDetailDragSource = {};
  controller->rowDetailDragDestination = {};
}

}  // namespace carom
