/*
 * Searches the list once at start, so an empty list never hides the object.
 */
#include "ui/layout/HideOnPlatform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace carom {

void HideOnPlatform::start() {
  if (std::ranges::find(PlatformsToHideOn, currentPlatform()) != PlatformsToHideOn.end()) gameObject()->setActive(false);
}

}  // namespace carom
