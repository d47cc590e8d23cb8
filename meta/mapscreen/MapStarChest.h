#pragma once

#include "economy/starchest/StarChestMap.h"

namespace carom {

// The star chest's view of the map screen: the stars of the map's level buttons, and the lesson
// through the map screen's neighbours.
class MapStarChest : public StarChestMap {
 public:
  std::optional<std::vector<Ref<Transform>>> levelButtonStars(int levelNumber) override;
  void teachStarChest() override;
};

}  // namespace carom
