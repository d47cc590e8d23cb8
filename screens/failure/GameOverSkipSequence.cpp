/*
 * Opens the tap receiver with the skip action packed in its context, and runs that action at most
 * once per context.
 */
#include "screens/failure/GameOverSkipSequence.h"

#include <utility>

#include "ui/panels/MenuController.h"

namespace carom {

void GameOverSkipSequence::showGameOverSkipReceiver(Action skipAction) {
  MenuController::showUI(kPanelName, Context{.skipWasPressedAction = std::move(skipAction)});
}

void GameOverSkipSequence::setPanelContext(const std::any& context) {
  const Context* given = contextAs<Context>(context);
  skipWasPressedAction = given ? given->skipWasPressedAction : nullptr;
  hasBeenTapped = false;
}

void GameOverSkipSequence::skipPressed() {
  if (hasBeenTapped) return;
  // Set before the action runs, so a tap arriving during it is ignored.
  hasBeenTapped = true;
  if (skipWasPressedAction) skipWasPressedAction();
}

}  // namespace carom
