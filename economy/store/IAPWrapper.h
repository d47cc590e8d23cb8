#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/store/KIAPProduct.h"

namespace carom {

// The biller: what the catalogue asks of a store. The base knows no store: it never starts, fails
// every purchase and restore, and has no prices. The catalogue installs the one-shot purchase
// answers before each store purchase; the store answers through purchaseSuccessInBiller and
// purchaseFailureInBiller. Main thread only.
class IAPWrapper {
 public:
  using InitCompleted = std::function<void(bool success)>;
  using PurchaseSuccess = std::function<void(const std::string& itemID, double localizedPrice)>;
  using PurchaseFail = std::function<void(const std::string& itemID)>;
  using RestoreCompletion = std::function<void(bool success)>;

  virtual ~IAPWrapper() = default;

  InitCompleted iapInitCompleted;
  PurchaseSuccess purchaseSuccess;
  PurchaseFail purchaseFail;
  std::vector<KIAPProduct> kuldraDefinedProducts;

  // Consumable when the type is "consumable" in any case; an id already listed is kept as it is.
  void defineIAP(std::string_view iapType, std::string_view itemID);

  virtual void startIAP();
  virtual void startPurchase(const std::string& itemID);
  virtual void restorePurchases(RestoreCompletion completion);
  virtual std::string localizedPrice(const std::string& itemID);
  virtual bool canMakePurchase();
  virtual std::optional<std::vector<std::string>> getPurchaseHistory();
  // Only a store of its own lets the shop show.
  virtual bool isPlainBase() const { return true; }
  // The catalogue has counted a success of the item and is about to write it to disk; a store that
  // keeps purchases pending may mark it delivered from here on.
  virtual void purchaseWasRecorded(const std::string& itemID);

  // Clears both answers and hands the success to the installed one, or to the catalogue's fallback
  // when no purchase waits.
  void purchaseSuccessInBiller(const std::string& context, double localizedPrice);
  void purchaseFailureInBiller(const std::string& context);
};

}  // namespace carom
