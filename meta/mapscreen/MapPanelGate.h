#pragma once

#include "meta/map/LevelStartGate.h"

namespace carom {

class MapPanel;

// Hands the level starts to the map screen while a map screen is in the scene.
class MapPanelGate : public LevelStartGate {
 public:
  void levelButtonWasPressed(int levelNumber) override;
  void tryStartLevel(int levelNumber, const std::string& revision, const std::string& map) override;

  static void installFor(MapPanel& panel);
  // Puts the neutral gate back, unless another panel has installed itself since.
  static void uninstallFor(MapPanel& panel);
};

}  // namespace carom
