#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/store/IAPWrapper.h"
#include "platform/services/PurchaseService.h"

namespace carom {

// The biller over the platform's purchasing service (the local store on the desktop). A purchase
// the service reports is checked by the purchase verifier, granted through the catalogue, and
// confirmed to the service only once the catalogue has written it to disk; a transaction handed
// over again after that is confirmed without a second grant (DeliveredPurchases). Configuration
// "disableIAP" keeps it from starting. On the Amazon store products carry the application
// identifier and "." before their id. Main thread only.
class StoreIAPWrapper : public IAPWrapper {
 public:
  StoreIAPWrapper();
  ~StoreIAPWrapper() override;

  bool canMakePayments = true;
  RestoreCompletion restoreCompletion;
  bool transactionsAreRestoring = false;
  // Shared by every instance; set at the start.
  static inline std::string storeIdPrefix;

  void startIAP() override;
  void startPurchase(const std::string& itemID) override;
  void restorePurchases(RestoreCompletion completion) override;
  std::string localizedPrice(const std::string& itemID) override;
  bool canMakePurchase() override;
  std::optional<std::vector<std::string>> getPurchaseHistory() override;
  bool isPlainBase() const override { return false; }
  void purchaseWasRecorded(const std::string& itemID) override;

  static bool isSupportedPlatform();
  bool isInitialized() const;
  void callIapInitCompleted(bool success);
  void initializeStore();
  void iOSTransactionsDidRestore(bool result);

  // The service's four answers.
  void onInitializeFailed(StoreInitFailure reason);
  void processPurchase(const StoreProduct& product, const StorePurchase& purchase);
  void onPurchaseFailed(const StoreProduct& product, StorePurchaseFailure reason);
  void onInitialized();

 private:
  class Listener;
  struct Awaiting {
    std::string itemID;
    std::string transactionID;
  };

  std::string storeIdFor(const std::string& itemID) const;
  std::string itemIdFor(const std::string& storeID) const;
  void confirmLater(const std::string& transactionID);

  std::shared_ptr<Listener> listener_;
  bool initialized_ = false;
  std::vector<Awaiting> awaitingRecord_;
};

}  // namespace carom
