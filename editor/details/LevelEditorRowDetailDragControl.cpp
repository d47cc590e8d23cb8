/*
 * Passes clicks and vertical drags on a value to its item, which changes and reports the value.
 */
#include "editor/details/LevelEditorRowDetailDragControl.h"

#include "editor/details/LevelEditorRowDetailItem.h"
#include "engine/logging/KDebug.h"

namespace carom {

void LevelEditorRowDetailDragControl::onPointerClick(PointerEventData& data) {
  // The end of a drag is no click.
  if (data.dragging) return;
  if (LevelEditorRowDetailItem* item = details.get()) item->popValueEditor();
}

void LevelEditorRowDetailDragControl::onBeginDrag(PointerEventData&) { drag_.clear(); }

void LevelEditorRowDetailDragControl::onDrag(PointerEventData& data) { dragBy(data.delta.y); }

void LevelEditorRowDetailDragControl::dragBy(float verticalMovement) {
  const int step = drag_.move(verticalMovement);
  LevelEditorRowDetailItem* item = details.get();
  if (step == 0 || item == nullptr) return;
  if (step > 0) KDebug::Log("incrementWasPressed!");
  // The step counts increments, not units: with an increment of 0.02, a step of 5 adds 0.1. A
  // downward step is negative and subtracts.
  item->dragIncrement(static_cast<float>(step));
}

}  // namespace carom
