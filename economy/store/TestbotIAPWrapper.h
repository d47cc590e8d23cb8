#pragma once

#include <optional>
#include <string>

#include "economy/store/IAPWrapper.h"

namespace carom {

// The test bot's biller: every purchase succeeds 3 s of scaled game time after its start with the
// catalogue's fake price, restores succeed, and prices read "[F]" and the editor price so
// screenshots show they are fake. It never reports the store ready. Only developer builds choose it
// (the build flag "-fakeIAP"). Main thread only.
class TestbotIAPWrapper : public IAPWrapper {
 public:
  static constexpr float kFakeDelaySeconds = 3.0f;

  void startIAP() override;
  void startPurchase(const std::string& itemID) override;
  void restorePurchases(RestoreCompletion completion) override;
  std::string localizedPrice(const std::string& itemID) override;
  bool canMakePurchase() override { return true; }
  bool isPlainBase() const override { return false; }

  void fakePurchase(const std::string& itemID);
  std::optional<KIAPProduct> productWithID(const std::string& itemID) const;
};

}  // namespace carom
