/*
 * Keeps a text showing the catalogue's total of earned stars, written once at start and then
 * polled by a routine that onEnable launches.
 */
#include "screens/hud/TotalStarCountDisplay.h"

#include <string>

#include "levels/catalogue/LevelController.h"
#include "platform/canvas/Text.h"
#include "platform/core/Objects.h"

namespace carom {

void TotalStarCountDisplay::start() { updateStarCount(); }

void TotalStarCountDisplay::onEnable() { startRoutine(keepCounting()); }

Routine TotalStarCountDisplay::keepCounting() {
  while (true) {
    // Waits before counting, because start has already made the first count.
    co_await waitForSeconds(kRefreshSeconds);
    updateStarCount();
  }
}

void TotalStarCountDisplay::updateStarCount() {
  Text* text = starCountText.get();
  if (text == nullptr) return;
  const LevelController* catalogue = findObjectOfType<LevelController>();
  const std::string shown = std::to_string(catalogue ? catalogue->totalStarsEarned() : 0);
  // Writes only when the number differs, so most polls leave the text untouched.
  if (text->text != shown) text->text = shown;
}

}  // namespace carom
