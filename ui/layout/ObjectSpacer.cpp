/*
 * Positions children by index from a common first position, all at once with spaceObjects or one
 * at a time with placeObject. Both use the same step, so placeObject continues an uncentred line
 * without moving earlier children.
 */
#include "ui/layout/ObjectSpacer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"

namespace carom {

void ObjectSpacer::awake() {
  if (destroyOnCreate) destroy(this);
}

Vector2 ObjectSpacer::firstPosition() const {
  return offsetFirstItem ? Vector2{horizontalSpace / 2.0f, verticalSpace / 2.0f} : Vector2{};
}

void ObjectSpacer::spaceObjects() {
  Vector2 at = firstPosition();
  for (std::size_t i = 0; i < transform()->childCount(); ++i) {
    lastItemPosition_ = {at.x, at.y, 0.0f};
    transform()->child(i)->setLocalPosition(lastItemPosition_);
    at.x += horizontalSpace;
    at.y -= verticalSpace;
  }
  if (!centerItems) return;
  // at.x is now one step past the last child. Three children 100 apart with no first-item offset
  // leave it at 300, so the shift is -(150 - 50) = -100 and they land at -100, 0 and 100.
  const float shift = -(at.x / 2.0f - horizontalSpace / 2.0f);
  for (std::size_t i = 0; i < transform()->childCount(); ++i) {
    Transform* child = transform()->child(i);
    Vector3 position = child->localPosition();
    position.x += shift;
    child->setLocalPosition(position);
  }
}

void ObjectSpacer::placeObject(GameObject& object) {
  // Counted before setParent, so a newly added child takes the next index.
  const auto before = static_cast<float>(transform()->childCount());
  object.transform()->setParent(transform(), false);
  const Vector2 at = firstPosition();
  object.transform()->setLocalPosition({at.x + horizontalSpace * before, at.y - verticalSpace * before, 0.0f});
}

void ObjectSpacer::clearObjects() {
  for (std::size_t i = 0; i < transform()->childCount(); ++i) destroy(transform()->child(i)->gameObject());
}

}  // namespace carom
