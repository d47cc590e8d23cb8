/*
 * Freezes play when the pause screen starts to move in and lets it run again once the screen is
 * out or an exit is confirmed. hasBeenPaused ties the two ends together: panelWillMoveIn sets it,
 * resumePlay clears it, and repeat showings in between leave the director alone. The exit goes
 * through a confirmation dialog, whose callback resumes play before it ends the level.
 */
#include "screens/pause/PausePanel.h"

#include <optional>

#include "economy/hearts/LifeController.h"
#include "engine/config/EnvironmentController.h"
#include "foundation/state/GameStateController.h"
#include "playfield/aim/DragInput.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "services/analytics/WumbleAnalyticsController.h"
#include "ui/dialogs/AreYouSurePopup.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/CloseButton.h"

namespace carom {

void PausePanel::panelWillMoveIn() {
  // Runs ahead of the early return, so a repeat showing still refreshes the aiming label.
  updateControlButton();
  if (hasBeenPaused) return;
  // Taps on the backdrop stay off until panelDidMoveIn, so one cannot resume play while the card
  // is still moving.
  if (Button* background = panelBackgroundButton.get()) background->interactable = false;
  hasBeenPaused = true;
  if (PlaytimeOverseer* director = PlaytimeOverseer::instance()) director->pauseGamePlay(true);
  if (GameObject* exit = backToMainButton.get())
    exit->setActive(GameStateController::itemIsUnlocked(GameStateLocks::firstLevelTutorialComplete));
}

void PausePanel::panelDidMoveIn() {
  if (Button* background = panelBackgroundButton.get()) background->interactable = true;
}

void PausePanel::panelDidMoveOut() { resumePlay(); }

void PausePanel::resumePlay() {
  hasBeenPaused = false;
  if (PlaytimeOverseer* director = PlaytimeOverseer::instance()) director->pauseGamePlay(false);
}

void PausePanel::updateControlButton() {
  const bool enabled = EnvironmentController::instance().boolForKey("enable aiming style changing", false);
  if (GameObject* control = controlButton.get()) control->setActive(enabled);
  if (Text* label = controlLabel.get()) {
    label->text =
        LocalizedTextLookup::stringForKey(DragInput::UseForwardControlStyle() ? "menu_forward_control" : "menu_reverse_control");
  }
}

void PausePanel::controlButtonWasPressed() {
  DragInput::setUseForwardControlStyle(!DragInput::UseForwardControlStyle());
  updateControlButton();
  if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance())
    analytics->logNonCriticalEvent("OPTIONS_CONTROL");
}

void PausePanel::resumeButtonWasPressed() {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonWasPressed();
}

// The three-stage event is tested first, so its question wins even when the player also has
// infinite hearts. A controller that does not exist just fails its own test.
const char* PausePanel::exitQuestionKey() {
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  if (director != nullptr && director->isPlayingThreeStageEventLevel())
    return "exit_session_three_stage_event_are_you_sure";
  const LifeController* hearts = LifeController::instance();
  if (hearts != nullptr && hearts->hasInfiniteLives()) return "exit_session_infinite_are_you_sure";
  return "exit_session_are_you_sure";
}

void PausePanel::mainMenuButtonWasPressed() {
  const Ref<PausePanel> self(this);
  AreYouSurePopup::showAreYouSure(
      exitQuestionKey(), std::nullopt, std::nullopt, std::nullopt,
      [self] {
        // Resuming first also clears hasBeenPaused. If the panel is gone by now, the level is
        // still ended.
        if (PausePanel* panel = self.get()) panel->resumePlay();
        if (PlaytimeOverseer* director = PlaytimeOverseer::instance()) director->forceLevelEnd();
      },
      nullptr);
}

}  // namespace carom
