/*
 * Derives scale, height and opacity afresh from the play time.
 */
#include "screens/hud/HudFloatTrack.h"

#include <algorithm>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"

namespace carom {

void HudFloatTrack::moveToTime(float time) {
  const float t = duration > 0.0f ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
  // With popUntil 0.2, t 0.1 gives scale 0.6; it peaks at 1.2 at t 0.2 and rests at 1 from 0.3.
  const float popped = popUntil > 0.0f ? std::min(t / popUntil, 1.0f) : 1.0f;
  // Swells a little past full size, then settles.
  const float scale = popped < 1.0f ? 1.2f * popped : 1.2f - 0.2f * std::min((t - popUntil) / 0.1f, 1.0f);
  gameObject()->transform()->setLocalScale({scale, scale, 1.0f});
  if (auto* rect = gameObject()->getComponent<RectTransform>()) rect->setAnchoredPosition({0.0f, rise * t});
  if (auto* group = gameObject()->getComponent<CanvasGroup>()) {
    // The floor on the divisor keeps a fadeFrom of 1 from dividing by zero.
    group->alpha = t < fadeFrom ? 1.0f : 1.0f - (t - fadeFrom) / std::max(1.0f - fadeFrom, 0.001f);
  }
}

}  // namespace carom
