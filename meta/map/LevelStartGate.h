#pragma once

#include <string>

#include "engine/slots/ServiceSlot.h"

namespace carom {

// The one gate of every level start: the map's level buttons open a level's detail screen through
// it, and the level screens start a level through it (hearts first, then the level). The map screen
// installs it while it stands in the scene; the neutral form starts nothing and says so once.
class LevelStartGate : public ServiceSlot<LevelStartGate> {
 public:
  virtual ~LevelStartGate() = default;
  virtual void levelButtonWasPressed(int levelNumber);
  // An empty revision or map means the level's own revision on the main map.
  virtual void tryStartLevel(int levelNumber, const std::string& revision, const std::string& map);
};

}  // namespace carom
