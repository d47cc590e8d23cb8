#include "meta/mapscreen/MapPanelGate.h"

#include "meta/mapscreen/MapPanel.h"

namespace carom {
namespace {

MapPanelGate gate;
MapPanel* owner = nullptr;

}  // namespace

void MapPanelGate::levelButtonWasPressed(int levelNumber) { MapPanel::levelButtonWasPressed(levelNumber); }

void MapPanelGate::installFor(MapPanel& panel) {
  owner = &panel;
  MapScreen::install(&gate);
}

void MapPanelGate::uninstallFor(MapPanel& panel) {
  if (owner != &panel) return;
  owner = nullptr;
  MapScreen::install(nullptr);
}

}  // namespace carom
