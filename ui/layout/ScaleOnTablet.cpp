/*
 * Computes the scale from the remembered original each time, so enabling twice on a tablet gives
 * 0.8 of it both times, not 0.64.
 */
#include "ui/layout/ScaleOnTablet.h"

#include "engine/device/DeviceInfo.h"
#include "platform/core/Transform.h"

namespace carom {

void ScaleOnTablet::awake() {
  originalScale_ = transform()->localScale();
  remembered_ = true;
}

void ScaleOnTablet::onEnable() {
  // Covers an enable that comes before awake.
  if (!remembered_) awake();
  Vector3 scale = originalScale_;
  if (DeviceInfo::isTablet()) {
    scale = ScaleIsRelative ? originalScale_ * SetScaleOnTablet
                            : Vector3{SetScaleOnTablet, SetScaleOnTablet, SetScaleOnTablet};
  }
  transform()->setLocalScale(scale);
}

}  // namespace carom
