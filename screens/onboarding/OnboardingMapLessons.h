#pragma once

#include "meta/mapscreen/MapLessons.h"

namespace carom {

// The map screen's lessons, taught by the onboarding.
class OnboardingMapLessons : public MapLessons {
 public:
  void teachEvents() override;
  void teachCrafting() override;
  void teachStarChest() override;
  void teachDailyChallenge(RectTransform* playButton) override;
  void endDailyChallengeLesson() override;
};

}  // namespace carom
