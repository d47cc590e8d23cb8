#include "app/flow/MapScreenLinks.h"

#include <memory>

#include "app/flow/InstalledServices.h"
#include "economy/crafting/CraftingController.h"
#include "economy/crafting/CraftingMapUnlocks.h"
#include "economy/crafting/panels/CraftingPatternUnlockPanel.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "meta/mapscreen/MapPanel.h"
#include "meta/mapscreen/MapScreenServices.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/MapAndEvents.h"
#include "screens/hud/BottomBar.h"
#include "ui/controller/ControllerSupportManager.h"

namespace carom {
namespace {

// The level just played: the director's, else the main map's level of that number.
bool tryLevelPatternDropAfter(int levelNumber) {
  if (const PlaytimeOverseer* director = PlaytimeOverseer::instance()) {
    if (const LevelMeta* level = director->currentLevel(); level && level->levelNumber == levelNumber)
      return CraftingMapUnlocks::tryLevelPatternDrop(level);
  }
  LevelController* catalogue = LevelController::instance();
  const auto level = catalogue ? catalogue->levelWithNumber(levelNumber, std::nullopt, std::string_view("main")) : nullptr;
  return CraftingMapUnlocks::tryLevelPatternDrop(level.get());
}

// What the map screen asks of the bottom bar and of the input kinds; the rest of its neighbours
// keep their neutral answers until they are in the game.
class MapScreenBars : public MapScreenServices {
 public:
  void highlightNavigationButton(bool eventsButton) override {
    BottomBar* bar = BottomBar::bar();
    if (bar == nullptr) return;
    if (eventsButton)
      bar->animateEventsButton();
    else
      bar->animateMapButton();
  }
  void eventsButtonWasPressed() override {
    if (BottomBar* bar = BottomBar::bar()) bar->eventsButtonWasPressed();
  }
  // Crafting's share of the popup chain.
  bool tryLevelPatternDrop(int levelNumber) override {
    return tryLevelPatternDropAfter(levelNumber);
  }
  void showPatternUnlockPanel() override { CraftingPatternUnlockPanel::showPatternUnlockPanel("none"); }
  bool hasPatternToUnlock() override {
    const CraftingController* crafting = CraftingController::instance();
    return crafting != nullptr && crafting->hasPatternToUnlock();
  }
  void showPatternUnlock() override { CraftingController::showPatternUnlock(); }
  bool lastInputIsTouchOrMouse() override {
    const ControllerSupportManager* input = ControllerSupportManager::instance();
    return input == nullptr || input->LastInputTypeIsTouchOrMouse();
  }
};

// The main map has no timed events yet: only the way back to it is real.
class MainMapOnly : public MapAndEvents {
 public:
  void switchToMapMain() override { MapPanel::switchToMapMain(); }
};

}  // namespace

void MapScreenLinks::installOn(InstalledServices& services) {
  services.install<MapAndEvents>(std::make_unique<MainMapOnly>());
  services.install<MapScreenServices>(std::make_unique<MapScreenBars>());
}

}  // namespace carom
