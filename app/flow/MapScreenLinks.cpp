#include "app/flow/MapScreenLinks.h"

#include <memory>

#include "app/flow/InstalledServices.h"
#include "meta/mapscreen/MapPanel.h"
#include "meta/mapscreen/MapScreenServices.h"
#include "playfield/director/services/MapAndEvents.h"
#include "screens/hud/BottomBar.h"
#include "ui/controller/ControllerSupportManager.h"

namespace carom {
namespace {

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
