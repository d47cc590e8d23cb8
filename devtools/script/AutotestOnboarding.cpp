/*
 * Drives the first-play screens one press at a time. The first request only prepares the game,
 * wiping its state and starting the onboarding unless that is already showing; later requests
 * press whatever known screen is on top. The test ends at the success panel or the map, or with an
 * error when no known screen fits.
 */
#include "devtools/script/AutotestOnboarding.h"

#include <fmt/format.h>

#include "devtools/script/AutotestScriptController.h"
#include "engine/logging/KDebug.h"
#include "foundation/state/GameStateController.h"
#include "platform/device/Preferences.h"
#include "playfield/aim/DragInput.h"
#include "screens/onboarding/OnboardingV3Panel.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

using Runner = AutotestScriptController;

}  // namespace

void AutotestOnboarding::resetGameState() {
  // A first start: no device preferences, no progress, the onboarding running. The running game's
  // save files and bus registrations stay; the wiped state is saved over them as play goes on.
  Preferences::device().deleteAll();
  // Must come before lockAll, because it unlocks several tutorial flags that a new player does not
  // have yet.
  Runner::setTheStateToLevel(1, 0);
  GameStateController::lockAll();
  DragInput::setUseForwardControlStyle(false);
}

// The chain stops at the first try that acts, so one request makes one press. Where a panel
// appears twice the order decides: gameFailPanel is left by its retry button if that is offered,
// otherwise by TryAgain.
bool AutotestOnboarding::playOnboardingScreens() {
  return Runner::tryActionOnPanel("OpeningAnimaticPanel", "wait...", 1.5f) ||
         Runner::tryActionOnPanel("OpeningAnimaticPanel", "[OpeningAnimaticPanel]", 1.5f) ||
         Runner::tryActionOnPanel("PlayfieldHighlightPanel", "continue", 1.5f) ||
         Runner::tryActionOnPanel("GameViewDelegate", "Autoplay til panel Change", 1.5f) ||
         Runner::tryActionOnPanel(OnboardingV3Panel::kPanelName, "Autoplay til panel Change", 1.5f) ||
         Runner::tryActionOnPanel("OnboardingV3PanelAutotest", "[tryItButton]", 1.5f) ||
         // A restarted onboarding opens its first level from the level screen.
         Runner::tryActionOnPanel("LevelDetailPanel", "[Play]", 1.5f) ||
         Runner::tryActionOnPanel("GameOverSkipSequence", "wait...", 1.5f) ||
         Runner::tryActionOnPanel("continuePanel", "[closeButton]", 1.5f) ||
         Runner::tryActionOnPanel("gameFailPanel", "[retryButton]", 1.5f) ||
         Runner::tryActionOnPanel("gameFailPanel", "[TryAgain]", 1.5f);
}

void AutotestOnboarding::processNextStep() {
  if (!gameStateHasBeenReset_) {
    gameStateHasBeenReset_ = true;
    // An onboarding already on screen is played on from where it stands, without wiping anything.
    if (!MenuController::panelIsShowing(OnboardingV3Panel::kPanelName)) {
      resetGameState();
      OnboardingV3Panel::startOnboarding();
    }
    // Returns without a press, which gives the new panel one wait to appear.
    return;
  }
  if (playOnboardingScreens()) return;
  // Pressing a button of the success panel is enough to finish; the runner's own return to the map
  // follows this test.
  if (Runner::tryActionOnPanel("gameSuccessPanel", "[mapButton]", 1.5f) ||
      Runner::tryActionOnPanel("gameSuccessPanel", "[Continue]", 1.5f) || Runner::isOnRightPanel("mapPanel")) {
    testComplete_ = true;
    return;
  }
  // The error is set before the test reports itself complete, since the runner records a success
  // only for a test that has not failed.
  if (AutotestScriptController* runner = Runner::instance()) {
    runner->setTestError(fmt::format("[AutotestOnboarding] trying to play level {}, got lost in the UI panel:{}",
                                     highLevel_, Runner::currentPanelName()));
  }
  KDebug::LogYellow("DUNNO WHAT TO DO!");
  testComplete_ = true;
}

}  // namespace carom
