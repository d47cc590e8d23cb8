/*
 * Sets the frame's height first and its local y second, so the given y holds whatever the resizing
 * does to the position. Without a RectTransform neither changes.
 */
#include "ui/layout/DetailFrameSizer.h"

#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"

namespace carom {

void DetailFrameSizer::resize(float height, float y) {
  RectTransform* rect = gameObject()->getComponent<RectTransform>();
  if (!rect) return;
  rect->setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
  Vector3 position = transform()->localPosition();
  position.y = y;
  transform()->setLocalPosition(position);
}

}  // namespace carom
