#include "economy/rewards/MoveToPositionTrack.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace carom {

void MoveToPositionTrack::moveToTime(float time) {
  const float t = duration > 0.0f ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);
  transform()->setPosition(startPoint + (endPoint - startPoint) * eased);
}

}  // namespace carom
