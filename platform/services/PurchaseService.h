#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace carom {

enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable };
enum class StorePurchaseFailure { PurchasingUnavailable, ProductUnavailable, PaymentDeclined, UserCancelled };

// The names logs and analytics print ("PurchasingUnavailable", "PaymentDeclined", ...).
std::string_view storeInitFailureText(StoreInitFailure reason);
std::string_view storePurchaseFailureText(StorePurchaseFailure reason);

// A product as the game registers it. `listedPrice` is the price text a store without its own price
// list shows (the local store); hosted stores keep their prices themselves.
struct StoreProductDefinition {
  std::string storeID;
  bool consumable = true;
  std::string listedPrice;
};

// A product as the store lists it.
struct StoreProduct {
  std::string storeID;
  bool consumable = true;
  bool availableToPurchase = false;
  std::string priceText;
  double price = 0.0;
  std::string isoCurrencyCode;
  std::string title;
  std::string description;
};

// One paid transaction. The receipt is what a verifier checks; it is never logged.
struct StorePurchase {
  std::string transactionID;
  std::string receipt;
};

// The four answers of the purchasing service. A purchase handed to processPurchase stays pending,
// and is handed over again at the next initialisation, until confirmPendingPurchase is called.
class StorePurchaseListener {
 public:
  virtual ~StorePurchaseListener() = default;
  virtual void onInitializeFailed(StoreInitFailure reason) = 0;
  virtual void processPurchase(const StoreProduct& product, const StorePurchase& purchase) = 0;
  virtual void onPurchaseFailed(const StoreProduct& product, StorePurchaseFailure reason) = 0;
  virtual void onInitialized() = 0;
};

// The platform's in-app purchasing service: a product catalogue, purchases, their confirmation and
// the restore of earlier purchases where the store offers it. Answers arrive as main-thread calls on
// a later frame; a listener that has gone away hears nothing. Main thread only.
class PurchaseService {
 public:
  virtual ~PurchaseService() = default;

  virtual void initialize(std::vector<StoreProductDefinition> products, std::weak_ptr<StorePurchaseListener> listener) = 0;
  virtual bool isInitialized() const = 0;
  virtual std::optional<StoreProduct> productWithID(std::string_view storeID) const = 0;
  virtual void initiatePurchase(std::string_view storeID) = 0;
  virtual void confirmPendingPurchase(std::string_view transactionID) = 0;
  // Stores whose purchases must be asked for again on a new device (Apple's); the others hand
  // owned purchases over at initialisation.
  virtual bool canRestoreTransactions() const = 0;
  // Restored purchases arrive through processPurchase before `completion`.
  virtual void restoreTransactions(std::function<void(bool)> completion) = 0;

  // The service this build talks to (the local store on the desktop), unless one is set.
  static PurchaseService& current();
  // Tests put their own in place; null returns to the build's.
  static void setCurrent(PurchaseService* service);
};

}  // namespace carom
