#include "meta/map/NarrativeMapButton.h"

#include "levels/catalogue/LevelController.h"
#include "platform/canvas/Image.h"

namespace carom {

void NarrativeMapButton::updateDisplay() {
  LevelController* catalogue = LevelController::instance();
  const bool reachable = catalogue != nullptr && catalogue->narrativeMapButtonIsUnlocked(unlockAfterLevel);
  if (Image* image = picture.get()) image->color = reachable ? Rgba::white() : Rgba{0.55f, 0.58f, 0.62f, 1.0f};
}

}  // namespace carom
