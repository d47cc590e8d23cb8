#include "app/flow/MapScreenLinks.h"

#include <optional>
#include <string>

#include "meta/mapscreen/MapPanel.h"
#include "meta/mapscreen/MapScreenServices.h"
#include "playfield/director/services/MapAndEvents.h"
#include "screens/hud/BottomBar.h"
#include "screens/neighbours/ScreenNeighbours.h"
#include "screens/services/MapScreenGate.h"
#include "ui/controller/ControllerSupportManager.h"

namespace carom {
namespace {

class LevelScreensGate : public MapScreenGate {
 public:
  void tryStartLevel(int level, std::optional<std::string> revision, std::optional<std::string> map) override {
    MapPanel::tryStartLevel(level, revision.value_or(""), map.value_or(""));
  }
  void hideTabs() override {
    if (MapPanel* panel = MapPanel::instance()) panel->hideTabs();
  }
};

class FailureScreensNeighbours : public ScreenNeighbours {
 public:
  void tryStartLevel(int levelNumber, const std::string& revision, const std::string& map) override {
    MapPanel::tryStartLevel(levelNumber, revision, map);
  }
};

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

void MapScreenLinks::install() {
  static LevelScreensGate gate;
  static FailureScreensNeighbours neighbours;
  static MainMapOnly map;
  static MapScreenBars bars;
  MapScreenGate::install(&gate);
  ScreenNeighbours::install(&neighbours);
  MapAndEvents::install(&map);
  MapScreenServices::install(&bars);
}

}  // namespace carom
