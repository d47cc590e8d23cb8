/*
 * Hands out the advert mediation service in use: the one last passed to setCurrent, which is not
 * owned here, or the shared local one while that is null.
 */
#include "platform/services/AdMediationService.h"

#include "platform/services/LocalAdMediationService.h"

namespace carom {
namespace {

AdMediationService*& chosen() {
  static AdMediationService* service = nullptr;
  return service;
}

}  // namespace

AdMediationService& AdMediationService::current() {
  return chosen() != nullptr ? *chosen() : LocalAdMediationService::shared();
}

void AdMediationService::setCurrent(AdMediationService* service) { chosen() = service; }

}  // namespace carom
