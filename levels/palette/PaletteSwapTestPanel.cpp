/*
 * Fills a panel with one button per palette id of the level catalogue and forces the chosen
 * palette on when pressed. The buttons are pooled and set up again each time the panel is about to
 * move in. Pressing a palette button or the clear button also returns to the main menu.
 */
#include "levels/palette/PaletteSwapTestPanel.h"

#include <string>

#include "engine/logging/KDebug.h"
#include "levels/catalogue/LevelController.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "ui/panels/MenuController.h"

namespace carom {

void PaletteSwapTestPanel::awake() {
  if (Button* clear = clearButton.get()) clear->onClick().connect([this]() { clearPressed(); });
}

void PaletteSwapTestPanel::rebuildButtons() {
  if (!buttonPool_) buttonPool_ = std::make_unique<TypedObjectPool<Button>>(buttonTemplate.get(), kInitialButtons);
  // Runs before the build check, so the early return below also leaves the pool reset.
  buttonPool_->reset();
  LevelController* catalogue = LevelController::instance();
  if (!TimedPaletteSwaps::developmentBuild || catalogue == nullptr) {
    KDebug::LogError("[PaletteSwapTestPanel] Palettes can only be forced in a development build with a level catalogue");
    return;
  }
  for (const std::string& paletteId : catalogue->allPaletteIds()) {
    Button* button = buttonPool_->nextItem();
    if (button == nullptr) return;
    if (Text* label = button->getComponentInChildren<Text>(true)) label->text = "Activate palette: " + paletteId;
    // A reused button still has the handler of its last use; without clearing, one press would
    // force several palettes.
    button->onClick().clear();
    // The id is captured by value because the handler outlives the loop, and the catalogue is
    // looked up again at the press.
    button->onClick().connect([paletteId]() {
      if (LevelController* shown = LevelController::instance()) shown->forcePalettesActive(paletteId);
      MenuController::clearToMain();
    });
  }
}

void PaletteSwapTestPanel::clearPressed() {
  if (LevelController* catalogue = LevelController::instance()) catalogue->clearActivePalettes();
  MenuController::clearToMain();
}

}  // namespace carom
