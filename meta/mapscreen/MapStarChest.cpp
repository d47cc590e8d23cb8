/*
 * Looks up the stars of a level's button on the current map for the star chest, and hands its
 * lesson to MapScreenServices.
 */
#include "meta/mapscreen/MapStarChest.h"

#include "meta/map/LevelButton.h"
#include "meta/map/MapController.h"
#include "meta/map/StarController.h"
#include "meta/mapscreen/MapScreenServices.h"
#include "platform/core/Transform.h"

namespace carom {

// No value means there is no map or no button for the level; an empty list means the button exists
// but has no stars.
std::optional<std::vector<Ref<Transform>>> MapStarChest::levelButtonStars(int levelNumber) {
  const MapController* map = MapController::instance();
  const LevelButton* button = map ? map->buttonForLevel(levelNumber) : nullptr;
  if (button == nullptr) return std::nullopt;
  std::vector<Ref<Transform>> stars;
  for (const Ref<StarController>& star : button->stars) {
    // A missing star still takes a place in the list, so positions match the button's own stars.
    stars.push_back(star ? Ref<Transform>(star->transform()) : Ref<Transform>());
  }
  return stars;
}

void MapStarChest::teachStarChest() { MapScreenServices::current().teachStarChest(); }

}  // namespace carom
