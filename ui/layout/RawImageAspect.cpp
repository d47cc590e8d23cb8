/*
 * Scales all axes by one factor, so proportions stay: a parent 1200 high against a reference of
 * 800 gives 1.5. A reference height of zero or less is refused before the division, leaving the
 * scale unchanged.
 */
#include "ui/layout/RawImageAspect.h"

#include "engine/logging/KDebug.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"

namespace carom {

void RawImageAspect::readjust() {
  const RectTransform* rect = gameObject()->getComponent<RectTransform>();
  const RectTransform* parent = rect ? rect->parentRect() : nullptr;
  if (!parent || refHeight <= 0.0f) {
    KDebug::LogError("[RawImageAspect] " + gameObject()->name() + " needs a parent rectangle and a reference height",
                     gameObject());
    return;
  }
  const float factor = parent->rect().height / refHeight;
  transform()->setLocalScale({factor, factor, factor});
}

}  // namespace carom
