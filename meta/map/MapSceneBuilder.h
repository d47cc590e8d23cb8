#pragma once

#include <optional>

#include "meta/map/MapSectionList.h"

namespace carom {

class MapController;

// The map's scene objects: a canvas of its own drawn under the interface, the map rectangle, the
// scroll input and the scroll parent the sections live in, and the controller with its section list.
class MapSceneBuilder {
 public:
  // Below every interface canvas.
  static constexpr int kSortingOrder = -100;
  static constexpr float kMapHeight = 1920.0f;

  // With no list the map boots empty and says so.
  static MapController* build(const std::optional<MapSectionList>& list);
};

}  // namespace carom
