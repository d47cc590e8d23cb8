/*
 * Passes both level starts, with their arguments unchanged, to static functions of MapPanel and
 * keeps no state itself.
 */
#include "meta/mapscreen/MapPanelGate.h"

#include "meta/mapscreen/MapPanel.h"

namespace carom {

void MapPanelGate::levelButtonWasPressed(int levelNumber) { MapPanel::levelButtonWasPressed(levelNumber); }

void MapPanelGate::tryStartLevel(int levelNumber, const std::string& revision, const std::string& map) {
  MapPanel::tryStartLevel(levelNumber, revision, map);
}

}  // namespace carom
