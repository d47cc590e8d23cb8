/*
 * Scales its object linearly between two sizes over the play.
 */
#include "screens/hud/HudScaleTrack.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace carom {

void HudScaleTrack::moveToTime(float time) {
  // A duration of zero or less counts as finished, so the object lands on `to` at once.
  const float t = duration > 0.0f ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
  const float scale = from + (to - from) * t;
  gameObject()->transform()->setLocalScale({scale, scale, 1.0f});
}

}  // namespace carom
