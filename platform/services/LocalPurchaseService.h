#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/PurchaseService.h"

namespace carom {

// The stand-in for the platform's store. Like a real store it keeps every purchase it has reported
// until the game confirms it, in "pending_purchases.json" of a folder of the data folder ("store"
// unless another is set), and hands unconfirmed ones over again after the next initialisation, so a
// game killed right after a success still receives it. Prices are the registered listed prices in
// US dollars. It can be told to fail its start or every purchase. It offers no restore: owned
// purchases come back at initialisation. Answers are posted to the main-thread queue. Main thread
// only.
class LocalPurchaseService : public PurchaseService {
 public:
  static constexpr const char* kDefaultFolderName = "store";
  static constexpr const char* kPendingFileName = "pending_purchases.json";

  static LocalPurchaseService& shared();

  // An empty path goes back to the data folder's "store".
  void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  std::filesystem::path folder() const;
  void setFailures(bool startFails, bool purchasesFail);
  // Forgets the products, the listener and the start (the pending file stays): a fresh process.
  void reset();

  void initialize(std::vector<StoreProductDefinition> products, std::weak_ptr<StorePurchaseListener> listener) override;
  bool isInitialized() const override { return initialized_; }
  std::optional<StoreProduct> productWithID(std::string_view storeID) const override;
  void initiatePurchase(std::string_view storeID) override;
  void confirmPendingPurchase(std::string_view transactionID) override;
  bool canRestoreTransactions() const override { return false; }
  void restoreTransactions(std::function<void(bool)> completion) override;

 private:
  struct Pending {
    std::string transactionID;
    std::string storeID;
  };
  struct Ledger {
    long long nextTransaction = 1;
    std::vector<Pending> pending;
  };

  Ledger readLedger() const;
  bool writeLedger(const Ledger& ledger) const;
  std::filesystem::path ledgerPath() const { return folder() / kPendingFileName; }
  void deliver(const Pending& purchase);
  StoreProduct listing(const StoreProductDefinition& definition) const;

  std::filesystem::path folder_;
  std::vector<StoreProductDefinition> products_;
  std::weak_ptr<StorePurchaseListener> listener_;
  bool initialized_ = false;
  bool startFails_ = false;
  bool purchasesFail_ = false;
};

}  // namespace carom
