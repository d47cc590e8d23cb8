#pragma once

#include "playfield/director/services/ServiceSlot.h"

namespace carom {

// What the map's buttons ask of the map screen, the single gate of every level start. The neutral
// form starts nothing.
class MapScreen : public ServiceSlot<MapScreen> {
 public:
  virtual ~MapScreen() = default;
  virtual void levelButtonWasPressed(int levelNumber);
};

}  // namespace carom
