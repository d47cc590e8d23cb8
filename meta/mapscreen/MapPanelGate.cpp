#include "meta/mapscreen/MapPanelGate.h"

#include "meta/mapscreen/MapPanel.h"

namespace carom {
namespace {

MapPanelGate gate;
MapPanel* owner = nullptr;

}  // namespace

void MapPanelGate::levelButtonWasPressed(int levelNumber) { MapPanel::levelButtonWasPressed(levelNumber); }

void MapPanelGate::tryStartLevel(int levelNumber, const std::string& revision, const std::string& map) {
  MapPanel::tryStartLevel(levelNumber, revision, map);
}

void MapPanelGate::installFor(MapPanel& panel) {
  owner = &panel;
  LevelStartGate::install(&gate);
}

void MapPanelGate::uninstallFor(MapPanel& panel) {
  if (owner != &panel) return;
  owner = nullptr;
  LevelStartGate::install(nullptr);
}

}  // namespace carom
