/*
 * Loads the saved prompt state before calling completion; if the controller is missing, it logs an
 * error and returns without calling completion.
 */
#include "services/prompts/RateMeControllerBooter.h"

#include "engine/logging/KDebug.h"
#include "services/prompts/RateMeController.h"

namespace carom {

void RateMeControllerBooter::bootstrap(BootCompletion completion) {
  RateMeController* controller = RateMeController::instance();
  if (controller == nullptr) {
    KDebug::LogError("[RateMeControllerBooter] Cannot find RateMeController to boot it.");
    return;
  }
  controller->loadState();
  completion();
}

}  // namespace carom
