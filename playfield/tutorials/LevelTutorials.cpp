/*
 * Default answers for the interludes: no lesson is ever found, a highlight is passed to the panel
 * stack, and shown introductions are kept as flags indexed by callout type.
 */
#include "playfield/tutorials/LevelTutorials.h"

#include "foundation/state/GameStateFlags.h"
#include "playfield/director/services/ResultPanels.h"

namespace carom {
namespace {

constexpr const char* kName = "LevelTutorials";
constexpr const char* kCalloutFlags = "ncco";

}  // namespace

void LevelTutorials::prepareTutorials(const LevelMeta*) {}
bool LevelTutorials::hasTutorials() { return false; }

std::optional<AnimatedTutorialEvent> LevelTutorials::findTutorial(BlockController&, AnimatedTutorialTrigger) {
  return std::nullopt;
}

void LevelTutorials::showHighlight(const AnimatedTutorialEvent& tutorial, Action completion) {
  const PlayfieldHighlightContext context{
      .tutorial = tutorial, .completion = completion, .map = false, .mode = "tutorial"};
  // The context holds a copy of the completion, so it can still be run here when the panel does
  // not open; otherwise a throw waiting on it would never be readied.
  if (!ResultPanels::open("PlayfieldHighlightPanel", context) && completion) completion();
}

void LevelTutorials::highlightPowerupButton(std::string_view, const std::string&) { standingIn(kName); }

bool LevelTutorials::calloutUnlocked(int calloutType) { return GameStateFlags(kCalloutFlags).flagIsSet(calloutType); }

void LevelTutorials::unlockCallout(int calloutType) { GameStateFlags(kCalloutFlags).setFlag(calloutType, true); }

}  // namespace carom
