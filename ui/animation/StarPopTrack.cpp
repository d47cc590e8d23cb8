#include "ui/animation/StarPopTrack.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace carom {

void StarPopTrack::moveToTime(float time) {
  const float t = duration > 0.0f ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
  // Up to the overshoot over the first 60 %, back to full size over the rest.
  const float scale = t < 0.6f ? overshoot * (t / 0.6f) : overshoot + (1.0f - overshoot) * ((t - 0.6f) / 0.4f);
  gameObject()->transform()->setLocalScale({scale, scale, 1.0f});
}

}  // namespace carom
