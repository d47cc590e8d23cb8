#pragma once

#include "engine/slots/ServiceSlot.h"

namespace carom {

class RectTransform;

// The lessons the map screen starts when their moment comes: the events and crafting buttons, the
// star chest and the events list's daily challenge row. Answered by the onboarding; the neutral form teaches nothing and says once that
// it stands in.
class MapLessons : public ServiceSlot<MapLessons> {
 public:
  virtual ~MapLessons() = default;
  virtual void teachEvents() { standingIn("MapLessons"); }
  virtual void teachCrafting() { standingIn("MapLessons"); }
  // Unlocks "starChestTutorial" when it has run.
  virtual void teachStarChest() { standingIn("MapLessons"); }
  // The events list's lesson: an arrow at the daily challenge row's play button, gone once it is pressed.
  virtual void teachDailyChallenge(RectTransform* playButton) {
    (void)playButton;
    standingIn("MapLessons");
  }
  virtual void endDailyChallengeLesson() {}
};

}  // namespace carom
