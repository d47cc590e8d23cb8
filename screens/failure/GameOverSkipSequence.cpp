#include "screens/failure/GameOverSkipSequence.h"

#include <map>
#include <string>

#include "ui/panels/MenuController.h"

namespace carom {

void GameOverSkipSequence::showGameOverSkipReceiver(Action skipAction) {
  MenuController::showUI(kPanelName, std::map<std::string, std::any>{{"skipWasPressedAction", std::move(skipAction)}});
}

void GameOverSkipSequence::setPanelContext(const std::any& context) {
  skipWasPressedAction = nullptr;
  if (const auto* values = std::any_cast<std::map<std::string, std::any>>(&context)) {
    const auto found = values->find("skipWasPressedAction");
    if (found != values->end()) {
      if (const Action* action = std::any_cast<Action>(&found->second)) skipWasPressedAction = *action;
    }
  }
  hasBeenTapped = false;
}

void GameOverSkipSequence::skipPressed() {
  if (hasBeenTapped) return;
  hasBeenTapped = true;
  if (skipWasPressedAction) skipWasPressedAction();
}

}  // namespace carom
