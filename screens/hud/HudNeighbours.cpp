/*
 * Default answers for the systems around the bars, each virtual so that a derived service can
 * replace it. Event questions get a fixed false, and actions with nothing behind them only report
 * through standingIn. Achievements, crafting, the highlight and the fast-forward lesson are passed
 * on to their own classes.
 */
#include "screens/hud/HudNeighbours.h"

#include "economy/achievements/AchievementController.h"
#include "economy/crafting/CraftingController.h"
#include "platform/core/Objects.h"
#include "screens/onboarding/OnboardingV3Panel.h"
#include "screens/tutorials/PlayfieldHighlightPanel.h"

namespace carom {
namespace {

constexpr const char* kName = "HudNeighbours";

}  // namespace

bool HudNeighbours::hasEventsController() {
  standingIn(kName);
  return false;
}
bool HudNeighbours::hasCurrentEvent() { return false; }
bool HudNeighbours::currentEventIsMapEvent() { return false; }
bool HudNeighbours::hasUnseenPlayableEvent() { return false; }
void HudNeighbours::unloadActiveEvent() { standingIn(kName); }
bool HudNeighbours::isDailyChallengeMap(const std::string&) { return false; }
bool HudNeighbours::isDailySeededMap(const std::string&) { return false; }
bool HudNeighbours::isThreeStageMap(const std::string&) { return false; }
bool HudNeighbours::isPreviousSeededEventPrizeAvailable() { return false; }
bool HudNeighbours::isPlayingForAHeroStar() { return false; }
bool HudNeighbours::hasUncollectedAchievements() {
  // Asked on every badge refresh: a scene without achievements answers quietly.
  const AchievementController* achievements = findObjectOfType<AchievementController>();
  // No controller in the scene means nothing to collect, so the answer is false.
  return achievements != nullptr && achievements->hasUncollectedAchievements();
}
bool HudNeighbours::canShowCrafting() { return CraftingController::canShowCrafting(); }
Sprite HudNeighbours::currentWumbleSVG() {
  const CraftingController* crafting = CraftingController::instance();
  // Without a crafting controller the caller gets an empty sprite and has to cope with having no
  // art.
  return crafting ? crafting->currentWumbleSVG() : Sprite{};
}
void HudNeighbours::scrollToHighestUnlockedLevel() { standingIn(kName); }
void HudNeighbours::clearHighlightIfActive() { PlayfieldHighlightPanel::clearIfActive(); }
void HudNeighbours::hideHighlightPanel() { PlayfieldHighlightPanel::hidePanel(); }
// Goes together with teachFastForward, which hands the lesson to the onboarding panel; an override
// of one should keep the other in agreement.
bool HudNeighbours::hasFastForwardLesson() { return true; }
void HudNeighbours::teachFastForward() { OnboardingV3Panel::teachFastForward(); }

}  // namespace carom
