/*
 * Moves a set's snapshot along with the pointer. showLevelSet puts the texture on the image and
 * fits the height, moveTo converts screen points into the parent's space, and cleanup parks the
 * image and clears the drag record.
 */
#include "editor/snapshots/LevelEditorSetDragIcon.h"

#include "editor/snapshots/LevelEditorSnapTextureLibrary.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/RectTransform.h"

namespace carom {

void LevelEditorSetDragIcon::awake() { inScene_ = Ref<LevelEditorSetDragIcon>(this); }

void LevelEditorSetDragIcon::onDestroy() {
  // A later icon may have registered since; its reference has to survive this one.
  if (inScene_.get() == this) inScene_ = {};
}

LevelEditorSetDragIcon* LevelEditorSetDragIcon::current() { return inScene_.get(); }

void LevelEditorSetDragIcon::showLevelSet(std::string_view setID, const Rect& uvRect) {
  RawImage* image = snapshot.get();
  RectTransform* rect = myRect.get();
  if (image == nullptr || rect == nullptr) return;
  // The current width goes in and the matching height comes back, so the width stays fixed from
  // drag to drag.
  const int height = LevelEditorSnapTextureLibrary::instance().setTextureOnImage(
      *image, setID, static_cast<int>(rect->sizeDelta.x), shown_);
  image->uvRect = uvRect;
  rect->sizeDelta.y = static_cast<float>(height);
}

void LevelEditorSetDragIcon::moveTo(Vector2 screenPoint) {
  RectTransform* rect = myRect.get();
  const RectTransform* area = parentRect.get();
  Vector2 local;
  if (rect && area && area->screenPointToLocalPoint(screenPoint, local)) rect->setAnchoredPosition(local);
}

void LevelEditorSetDragIcon::cleanup() {
  if (RectTransform* rect = myRect.get()) rect->setAnchoredPosition({0, kOutOfSight});
  levelSetIsDragging = false;
  levelSetDragSource = {};
  levelSetDragDestination = {};
}

}  // namespace carom
