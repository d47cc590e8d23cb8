#include "app/flow/MapScreenLinks.h"

#include <optional>
#include <string>

#include "meta/mapscreen/MapPanel.h"
#include "playfield/director/services/MapAndEvents.h"
#include "screens/neighbours/ScreenNeighbours.h"
#include "screens/services/MapScreenGate.h"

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
  MapScreenGate::install(&gate);
  ScreenNeighbours::install(&neighbours);
  MapAndEvents::install(&map);
}

}  // namespace carom
