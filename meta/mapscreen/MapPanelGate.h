#pragma once

#include "meta/map/LevelStartGate.h"

namespace carom {

// Hands the level starts to the map screen; the map screen installs it while it stands in the scene.
class MapPanelGate : public LevelStartGate {
 public:
  void levelButtonWasPressed(int levelNumber) override;
  void tryStartLevel(int levelNumber, const std::string& revision, const std::string& map) override;
};

}  // namespace carom
