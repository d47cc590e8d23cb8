/*
 * Turns the play time into a symmetric rise and fall of scale.
 */
#include "screens/hud/HudBumpTrack.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace carom {

void HudBumpTrack::moveToTime(float time) {
  const float t = duration > 0.0f ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
  // The bracket is 0 at both ends and 1 at t 0.5; with peak 1.25, t 0.25 gives 1.125.
  const float scale = 1.0f + (peak - 1.0f) * (1.0f - std::abs(2.0f * t - 1.0f));
  gameObject()->transform()->setLocalScale({scale, scale, 1.0f});
}

}  // namespace carom
