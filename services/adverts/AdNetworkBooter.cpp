/*
 * Connects the advert controller to the boot chain, the Adverts slot and the local mediation
 * service's display, and undoes the last two when destroyed.
 */
#include "services/adverts/AdNetworkBooter.h"

#include <utility>

#include "engine/boot/BootCompletion.h"
#include "engine/logging/KDebug.h"
#include "platform/services/LocalAdMediationService.h"
#include "services/adverts/AdNetworkController.h"
#include "services/adverts/LocalAdvertPanel.h"

namespace carom {

void AdNetworkBooter::bootstrap(BootCompletion completion) {
  KDebug::Log("[AdNetworkBooter] Booting Ad Wrapper...");
  AdNetworkController& controller = AdNetworkController::instance();
  controller.bootstrap();
  // Installed after the controller's own bootstrap, so its command is registered before the slot
  // is answered.
  advertsSlot_ = Adverts::install(controller);
  LocalAdMediationService::shared().setDisplay(&LocalAdvertPanel::present);
  needsCompletion = true;
  completion();
}

void AdNetworkBooter::bootstrapDidComplete(BootCompletion completion) {
  KDebug::Log("[AdNetworkBooter] Loading Ad Networks...");
  // The completion is handed on: the controller, not this component, calls it.
  AdNetworkController::instance().bootstrapDidComplete(std::move(completion));
}

void AdNetworkBooter::onDestroy() {
  advertsSlot_.reset();
  LocalAdMediationService::shared().setDisplay(nullptr);
}

}  // namespace carom
