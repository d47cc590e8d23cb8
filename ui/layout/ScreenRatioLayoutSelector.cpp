/*
 * Puts the two layouts in opposite states from a single reading of the flag, at start and on each
 * resolution change.
 */
#include "ui/layout/ScreenRatioLayoutSelector.h"

#include "ui/layout/ResolutionController.h"

namespace carom {

void ScreenRatioLayoutSelector::applyLayout() {
  const bool wide = ResolutionController::isWideScreen;
  if (GameObject* portrait = portraitLayout.get()) portrait->setActive(!wide);
  if (GameObject* widescreen = widescreenLayout.get()) widescreen->setActive(wide);
}

}  // namespace carom
