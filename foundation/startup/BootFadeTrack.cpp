/*
 * Maps play time to the canvas group's alpha: 0.5 seconds into a 2 second play gives 0.75, and a
 * duration of 0 or less gives 0 at once.
 */
#include "foundation/startup/BootFadeTrack.h"

#include <algorithm>

#include "platform/canvas/CanvasGroup.h"
#include "platform/core/GameObject.h"

namespace carom {

void BootFadeTrack::moveToTime(float time) {
  CanvasGroup* group = gameObject()->getComponent<CanvasGroup>();
  if (group == nullptr) return;
  const float played = duration > 0.0f ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
  group->alpha = 1.0f - played;
}

}  // namespace carom
