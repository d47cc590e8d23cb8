/*
 * Answers palette questions by looking up the level catalogue on each call, so no caller has to
 * hold a pointer to it.
 */
#include "levels/palette/ActivePalettes.h"

#include "levels/catalogue/LevelController.h"

namespace carom {

bool ActivePalettes::catalogueExists() { return LevelController::instance() != nullptr; }

bool ActivePalettes::isActive(std::string_view paletteId) {
  const LevelController* catalogue = LevelController::instance();
  return catalogue != nullptr && catalogue->isPaletteSwapActive(paletteId);
}

}  // namespace carom
