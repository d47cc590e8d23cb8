#include "meta/map/MapScrollInput.h"

#include "platform/core/Transform.h"

namespace carom {

void MapScrollInput::dragBy(float dx) {
  if (!allowDrag) return;
  scrollSpeed = dx;
  moveTarget(dx);
}

void MapScrollInput::scrollToCenter(const Transform& centerObject, bool, bool) {
  moveTarget(-centerObject.position().x);
}

void MapScrollInput::moveTarget(float dx) {
  Transform* target = dragTarget.get();
  if (target == nullptr) return;
  Vector3 position = target->localPosition();
  position.x += dx;
  target->setLocalPosition(position);
  if (dragDidChange) dragDidChange();
}

}  // namespace carom
