/*
 * Recomputes the cells of all active children in child order, so placeObject also closes gaps left
 * by children deactivated since the last call. Inactive children take no cell and keep their
 * position.
 */
#include "ui/layout/ObjectSpacerGrid.h"

#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"

namespace carom {

void ObjectSpacerGrid::spaceObjects() {
  // Zero columns would make the modulo below divide by zero.
  if (columns < 1) {
    KDebug::LogError("[ObjectSpacerGrid] columns must be at least 1, not " + std::to_string(columns), gameObject());
    return;
  }
  // Three columns 100 apart start at -100 and fill -100, 0 and 100; a short last row starts there
  // too.
  const float rowStart = center ? -horizontalSpace * static_cast<float>(columns - 1) / 2.0f : 0.0f;
  float x = rowStart;
  float down = 0.0f;
  int placed = 0;
  for (std::size_t i = 0; i < transform()->childCount(); ++i) {
    Transform* child = transform()->child(i);
    if (!child->gameObject()->activeInHierarchy()) continue;
    child->setLocalPosition(swapYandZ ? Vector3{x, 0.0f, down} : Vector3{x, down, 0.0f});
    x += horizontalSpace;
    if (++placed % columns == 0) {
      x = rowStart;
      down -= verticalSpace;
    }
  }
}

void ObjectSpacerGrid::placeObject(GameObject& object) {
  object.transform()->setParent(transform(), false);
  spaceObjects();
}

void ObjectSpacerGrid::clearObjects() {
  for (std::size_t i = 0; i < transform()->childCount(); ++i) destroy(transform()->child(i)->gameObject());
}

}  // namespace carom
