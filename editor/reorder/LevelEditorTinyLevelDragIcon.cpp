/*
 * Keeps one tile under the pointer during a level drag, along with the record of which tile is
 * dragged and where to. The component registers itself in awake, and current() hands it to the
 * code that runs the drag. showLevel fills the tile, moveTo follows the pointer, and cleanup parks
 * the tile and forgets both ends.
 */
#include "editor/reorder/LevelEditorTinyLevelDragIcon.h"

#include "editor/reorder/LevelEditorTinyLevelDisplay.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace carom {

void LevelEditorTinyLevelDragIcon::awake() { inScene_ = Ref<LevelEditorTinyLevelDragIcon>(this); }

void LevelEditorTinyLevelDragIcon::onDestroy() {
  // An icon that is no longer the registered one must not clear the reference to its successor.
  if (inScene_.get() == this) inScene_ = {};
}

LevelEditorTinyLevelDragIcon* LevelEditorTinyLevelDragIcon::current() { return inScene_.get(); }

void LevelEditorTinyLevelDragIcon::showLevel(std::string_view levelID) {
  if (LevelEditorTinyLevelDisplay* icon = dragIcon.get()) {
    icon->transform()->setAsLastSibling();
    icon->setLevelImmediate(levelID, true);
  }
}

void LevelEditorTinyLevelDragIcon::moveTo(Vector2 screenPoint) {
  LevelEditorTinyLevelDisplay* icon = dragIcon.get();
  RectTransform* rect = icon ? icon->gameObject()->getComponent<RectTransform>() : nullptr;
  const RectTransform* area = parentRect.get();
  Vector2 local;
  // When the point cannot be converted, the tile stays where it was.
  if (rect && area && area->screenPointToLocalPoint(screenPoint, local)) rect->setAnchoredPosition(local);
}

void LevelEditorTinyLevelDragIcon::hideIcon() {
  LevelEditorTinyLevelDisplay* icon = dragIcon.get();
  if (auto* rect = icon ? icon->gameObject()->getComponent<RectTransform>() : nullptr) {
    rect->setAnchoredPosition({0, kOutOfSight});
  }
}

void LevelEditorTinyLevelDragIcon::cleanup() {
  hideIcon();
  levelIsDragging = false;
  dragSource = {};
  dragDestination = {};
}

}  // namespace carom
