#pragma once

#include <optional>
#include <vector>

#include "engine/slots/ServiceSlot.h"
#include "platform/core/Ref.h"

namespace carom {

class Transform;

// What the star chest asks of the map screen: where a level's map button shows its stars, and the
// star chest lesson. The map screen installs it while it stands in the scene; the neutral form finds
// no button and teaches nothing.
class StarChestMap : public ServiceSlot<StarChestMap> {
 public:
  virtual ~StarChestMap() = default;
  // The stars of the level's map button in order (a star it lacks reads null), or none without a
  // button for the level.
  virtual std::optional<std::vector<Ref<Transform>>> levelButtonStars(int levelNumber);
  // The star chest lesson; it unlocks "starChestTutorial" when it has run.
  virtual void teachStarChest();
};

}  // namespace carom
