/*
 * Defines the fixed table of steps that the lessons report through send(). Numbers 1 to 18 are the
 * ordinary steps, while the two misses and the fast-forward lesson take -1 to -3 and so stay out
 * of that sequence.
 */
#pragma once

#include <string_view>

namespace carom {

// The numbered steps the onboarding reports to analytics, with their ids.
struct OnboardingStep {
  // The sign matters: a step with a number below 0 is not passed to attribution.
  int number;
  // A view, not a copy: the table's ids point to string literals, which live as long as the
  // program.
  std::string_view id;

  static constexpr std::string_view kOnboardingId = "v3";

  // Sends "EVENT_TUTORIAL_STEP" with the step (numbers from 0 also go to attribution); nothing
  // without analytics in the scene.
  void send() const;
};

namespace OnboardingSteps {
inline constexpr OnboardingStep beginAnimatic{1, "begin_animatic"};
inline constexpr OnboardingStep endAnimatic{2, "end_animatic"};
inline constexpr OnboardingStep startTutorial{3, "start_tutorial"};
inline constexpr OnboardingStep introWumble{4, "intro_wumble"};
inline constexpr OnboardingStep introBlock{5, "intro_block"};
inline constexpr OnboardingStep teachAim{6, "teach_aim"};
inline constexpr OnboardingStep firstShot{7, "first_shot"};
inline constexpr OnboardingStep firstShotComplete{8, "first_shot_complete"};
inline constexpr OnboardingStep firstShotMissed{-1, "first_shot_missed"};
inline constexpr OnboardingStep teachWumbleball{9, "teach_wumbleball"};
inline constexpr OnboardingStep teachWumbleballComplete{10, "teach_wumbleball_complete"};
inline constexpr OnboardingStep teachWumbleballMiss{-2, "teach_wumbleball_miss"};
inline constexpr OnboardingStep teachAmmoCounter{11, "teach_ammo_counter"};
inline constexpr OnboardingStep teachCatch{12, "teach_catch"};
inline constexpr OnboardingStep teachAdvance{13, "teach_advance"};
inline constexpr OnboardingStep teachObjective{14, "teach_objective"};
inline constexpr OnboardingStep completeLevel1{15, "complete_level_1"};
// Steps 16 to 18 belong to the map lessons; the panel's own chain ends with step 15.
inline constexpr OnboardingStep teachStartChest{16, "teach_start_chest"};
inline constexpr OnboardingStep teachCrafting{17, "teach_crafting"};
inline constexpr OnboardingStep teachEvents{18, "teach_events"};
inline constexpr OnboardingStep teachFastForward{-3, "teach_fast_forward"};
}  // namespace OnboardingSteps

}  // namespace carom
