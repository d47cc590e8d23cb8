#pragma once

#include "meta/map/MapScreen.h"

namespace carom {

class MapPanel;

// Hands the map's level button presses to the map screen while a map screen is in the scene.
class MapPanelGate : public MapScreen {
 public:
  void levelButtonWasPressed(int levelNumber) override;

  static void installFor(MapPanel& panel);
  // Puts the neutral map screen back, unless another panel has installed itself since.
  static void uninstallFor(MapPanel& panel);
};

}  // namespace carom
