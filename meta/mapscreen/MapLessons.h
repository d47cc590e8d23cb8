#pragma once

#include "engine/slots/ServiceSlot.h"

namespace carom {

// The lessons the map screen starts when their moment comes: the events and crafting buttons and
// the star chest. Answered by the onboarding; the neutral form teaches nothing and says once that
// it stands in.
class MapLessons : public ServiceSlot<MapLessons> {
 public:
  virtual ~MapLessons() = default;
  virtual void teachEvents() { standingIn("MapLessons"); }
  virtual void teachCrafting() { standingIn("MapLessons"); }
  // Unlocks "starChestTutorial" when it has run.
  virtual void teachStarChest() { standingIn("MapLessons"); }
};

}  // namespace carom
