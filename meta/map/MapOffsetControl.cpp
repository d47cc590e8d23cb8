/*
 * Sets a rectangle's world height by device on enable.
 */
#include "meta/map/MapOffsetControl.h"

#include "engine/device/DeviceInfo.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Transform.h"

namespace carom {

void MapOffsetControl::onEnable() {
  RectTransform* rect = parentRect.get();
  if (rect == nullptr) return;
  Transform* moved = rect->transform();
  // Read whole so x and z survive; y is assigned, not added, so repeated enables do not
  // accumulate.
  Vector3 position = moved->position();
  position.y = DeviceInfo::isIPad() ? iPadOffsetAmount : 0.0f;
  moved->setPosition(position);
}

}  // namespace carom
