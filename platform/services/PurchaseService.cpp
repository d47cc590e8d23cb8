/*
 * Turns failure reasons into fixed text and picks the purchase service in use: the one set last,
 * or the local store when none is set.
 */
#include "platform/services/PurchaseService.h"

#include "platform/services/LocalPurchaseService.h"

namespace carom {
namespace {

// Returns a reference so that setCurrent can assign through it. The pointer is not owned: a
// service must be replaced or set to null before it is destroyed.
PurchaseService*& chosen() {
  static PurchaseService* service = nullptr;
  return service;
}

}  // namespace

std::string_view storeInitFailureText(StoreInitFailure reason) {
  switch (reason) {
    case StoreInitFailure::PurchasingUnavailable: return "PurchasingUnavailable";
    case StoreInitFailure::NoProductsAvailable: return "NoProductsAvailable";
  }
  // Reached only by a value outside the enumerators.
  return "Unknown";
}

std::string_view storePurchaseFailureText(StorePurchaseFailure reason) {
  switch (reason) {
    case StorePurchaseFailure::PurchasingUnavailable: return "PurchasingUnavailable";
    case StorePurchaseFailure::ProductUnavailable: return "ProductUnavailable";
    case StorePurchaseFailure::PaymentDeclined: return "PaymentDeclined";
    case StorePurchaseFailure::UserCancelled: return "UserCancelled";
  }
  return "Unknown";
}

PurchaseService& PurchaseService::current() {
  return chosen() != nullptr ? *chosen() : LocalPurchaseService::shared();
}

void PurchaseService::setCurrent(PurchaseService* service) { chosen() = service; }

}  // namespace carom
