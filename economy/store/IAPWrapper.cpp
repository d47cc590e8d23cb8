/*
 * Gives the answers of a biller without a store and the one-shot delivery of purchase results that
 * real stores share. A result empties both answer slots before the waiting callback runs.
 */
#include "economy/store/IAPWrapper.h"

#include <utility>

#include "economy/catalogue/EconomyController.h"
#include "engine/text/AsciiCase.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {

void IAPWrapper::defineIAP(std::string_view iapType, std::string_view itemID) {
  // Lowered before the comparison, so "Pack_A" and "pack_a" are one product.
  std::string storeID = AsciiCase::toLower(itemID);
  // The biller outlives a reboot of the scene, whose catalogue defines its items again.
  for (const KIAPProduct& product : kuldraDefinedProducts) {
    if (product.storeID == storeID) return;
  }
  kuldraDefinedProducts.push_back({std::move(storeID), AsciiCase::equal(iapType, "consumable")});
}

void IAPWrapper::startIAP() {
  if (iapInitCompleted) iapInitCompleted(false);
}

// Fails within the call itself, so the fail answer must be installed beforehand.
void IAPWrapper::startPurchase(const std::string& itemID) { purchaseFailureInBiller(itemID); }

void IAPWrapper::restorePurchases(RestoreCompletion completion) {
  if (completion) completion(false);
}

std::string IAPWrapper::localizedPrice(const std::string&) { return LocalizedTextLookup::stringForKey("error"); }

bool IAPWrapper::canMakePurchase() { return false; }

std::optional<std::vector<std::string>> IAPWrapper::getPurchaseHistory() { return std::nullopt; }

void IAPWrapper::purchaseWasRecorded(const std::string&) {}

void IAPWrapper::purchaseSuccessInBiller(const std::string& context, double localizedPrice) {
  // Moved out and cleared before the call, so a callback that starts another purchase can install
  // new answers without losing them on return.
  const PurchaseSuccess success = std::move(purchaseSuccess);
  purchaseSuccess = nullptr;
  purchaseFail = nullptr;
  if (success) {
    success(context, localizedPrice);
  } else {
    EconomyController::purchaseWasGoodFallback(context, localizedPrice);
  }
}

void IAPWrapper::purchaseFailureInBiller(const std::string& context) {
  const PurchaseFail fail = std::move(purchaseFail);
  purchaseSuccess = nullptr;
  purchaseFail = nullptr;
  // With no purchase waiting a failure is dropped; there is no fallback as for a success.
  if (fail) fail(context);
}

}  // namespace carom
