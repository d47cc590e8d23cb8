/*
 * Scales the lids' height along half a sine wave, fully shut at mid-blink.
 */
#include "playfield/character/CharacterEyelidTrack.h"

#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace carom {

void CharacterEyelidTrack::moveToTime(float time) {
  Transform* lids = eyelids.get();
  if (lids == nullptr) return;
  const float t = duration > 0.0f ? time / duration : 1.0f;
  const float closed = (t <= 0.0f || t >= 1.0f) ? 0.0f : std::sin(t * std::numbers::pi_v<float>);
  // Lids that are almost open are hidden: at t 0.01, closed is about 0.03.
  lids->gameObject()->setActive(closed > 0.05f);
  lids->setLocalScale({1.0f, closed, 1.0f});
}

}  // namespace carom
