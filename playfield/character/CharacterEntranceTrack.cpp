/*
 * Slides the target's local x along a smoothstep curve, keeping its y and z.
 */
#include "playfield/character/CharacterEntranceTrack.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace carom {

void CharacterEntranceTrack::moveToTime(float time) {
  Transform* walker = target.get();
  if (walker == nullptr) return;
  Vector3 at = walker->localPosition();
  // Time zero only records the start; without that call the walk would jump to an old fromX_.
  if (time <= 0.0f) {
    fromX_ = at.x;
    return;
  }
  const float t = std::clamp(duration > 0.0f ? time / duration : 1.0f, 0.0f, 1.0f);
  const float eased = t * t * (3.0f - 2.0f * t);
  at.x = fromX_ + (centreX - fromX_) * eased;
  walker->setLocalPosition(at);
}

}  // namespace carom
