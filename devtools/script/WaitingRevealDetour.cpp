#include "devtools/script/WaitingRevealDetour.h"

#include <utility>

#include "devtools/script/AutotestActionList.h"
#include "devtools/script/AutotestScriptController.h"

namespace carom {
namespace {

constexpr float kDetourStepSeconds = 2.0f;
// Each arrival on the map after a level that drops a random pattern drops another until none is
// left: a claim and a return from the crafting screen for each of the game's patterns, and the
// lessons of the first.
constexpr int kMostRevealPresses = 30;

// One press on whichever of the reveal's screens is on top; false once none is.
bool passOneRevealScreen() {
  using Runner = AutotestScriptController;
  return Runner::tryActionOnPanel("CraftingPatternUnlockPanel", "[Claim]", kDetourStepSeconds) ||
         Runner::tryActionOnPanel("CraftingIntroPanel", "[Continue]", kDetourStepSeconds) ||
         Runner::tryActionOnPanel("PlayfieldHighlightPanel", "continue", kDetourStepSeconds) ||
         Runner::tryActionOnPanel("CraftingPanel", "[Map]", kDetourStepSeconds) ||
         // The win that reaches the ball-pattern offer's level pops it up; later its last chance.
         Runner::tryActionOnPanel("PatternPurchasePanel", "[MaybeLaterButton]", kDetourStepSeconds) ||
         Runner::tryActionOnPanel("PatternLastChancePanel", "[OfferGone]", kDetourStepSeconds);
}

}  // namespace

void addWaitingRevealDetour(AutotestActionList& list) {
  list.addRepeatedAction("mapPanel", kDetourStepSeconds, kMostRevealPresses, passOneRevealScreen);
}

void addMapAction(AutotestActionList& list, std::string action, float seconds) {
  addWaitingRevealDetour(list);
  list.addAction("mapPanel", std::move(action), seconds);
}

}  // namespace carom
