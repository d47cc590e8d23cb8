/*
 * Moves the target by the frame's share of scrollSpeed while held: speed 60 over a 0.5 second
 * frame adds 30.
 */
#include "editor/snapshots/LevelEditorSimpleScrollButton.h"

#include "platform/canvas/RectTransform.h"
#include "platform/core/Time.h"

namespace carom {

void LevelEditorSimpleScrollButton::update() {
  RectTransform* moved = target.get();
  if (!shouldScroll || moved == nullptr) return;
  Vector2 at = moved->anchoredPosition();
  at.y += scrollSpeed * Time::deltaTime();
  moved->setAnchoredPosition(at);
}

}  // namespace carom
