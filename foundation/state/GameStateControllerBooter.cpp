/*
 * Finds the live GameStateController and moves the boot completion into its bootstrap; when there
 * is none, it logs an error and returns without calling the completion.
 */
#include "foundation/state/GameStateControllerBooter.h"

#include "engine/logging/KDebug.h"
#include "foundation/state/GameStateController.h"

namespace carom {

void GameStateControllerBooter::bootstrap(BootCompletion completion) {
  GameStateController* controller = GameStateController::instance();
  if (controller == nullptr) {
    KDebug::LogError("[GameStateControllerBooter] Cannot find GameStateController to bootstrap.");
    return;
  }
  controller->bootstrap(std::move(completion));
}

}  // namespace carom
