/*
 * Hides the fake interstitial's panel first, then tells the ad network controller that the
 * interstitial completed with true.
 */
#include "services/adverts/MenuFakeInterstitial.h"

#include "services/adverts/AdNetworkController.h"
#include "ui/panels/MenuController.h"

namespace carom {

void MenuFakeInterstitial::wasPressed() {
  MenuController::hideUI(AdNetworkController::kFakeInterstitialPanel);
  AdNetworkController::instance().interstitialDidComplete(true);
}

}  // namespace carom
