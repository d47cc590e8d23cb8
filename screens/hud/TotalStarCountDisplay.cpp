#include "screens/hud/TotalStarCountDisplay.h"

#include <string>

#include "levels/catalogue/LevelController.h"
#include "platform/canvas/Text.h"
#include "platform/core/Objects.h"

namespace carom {

void TotalStarCountDisplay::start() { updateStarCount(); }

void TotalStarCountDisplay::updateStarCount() {
  Text* text = starCountText.get();
  if (text == nullptr) return;
  const LevelController* catalogue = findObjectOfType<LevelController>();
  text->text = std::to_string(catalogue ? catalogue->totalStarsEarned() : 0);
}

}  // namespace carom
