/*
 * Starts the backend client during boot and lets the boot chain go on.
 */
#include "services/backend/GameSparksControllerBooter.h"

#include "services/backend/GameSparksController.h"

namespace carom {

void GameSparksControllerBooter::bootstrap(BootCompletion completion) {
  GameSparksController::Bootstrap();
  completion();
}

}  // namespace carom
