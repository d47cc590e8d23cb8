/*
 * Forwards three map lessons to static methods of OnboardingV3Panel, so they need no panel object,
 * and runs the daily challenge lesson directly on PlayfieldHighlightPanel.
 */
#include "screens/onboarding/OnboardingMapLessons.h"

#include "screens/onboarding/OnboardingV3Panel.h"
#include "screens/tutorials/PlayfieldHighlightPanel.h"

namespace carom {

void OnboardingMapLessons::teachEvents() { OnboardingV3Panel::teachEvents(); }
void OnboardingMapLessons::teachCrafting() { OnboardingV3Panel::teachCrafting(); }
void OnboardingMapLessons::teachStarChest() { OnboardingV3Panel::teachStarChest(); }

void OnboardingMapLessons::teachDailyChallenge(RectTransform* playButton) {
  PlayfieldHighlightPanel::highlightElementWithArrow(playButton, "events_intro_press_play_daily", HighlightInfoPlacement::left,
                                                     true, nullptr);
}

// Hides whichever highlight is up, not just the one teachDailyChallenge showed.
void OnboardingMapLessons::endDailyChallengeLesson() {
  if (PlayfieldHighlightPanel::isCurrentlyActive()) PlayfieldHighlightPanel::hidePanel();
}

}  // namespace carom
