#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/boot/BootableComponent.h"
#include "engine/config/EnvironmentMarketplace.h"
#include "platform/device/RuntimePlatform.h"
#include "platform/services/AttributionService.h"
#include "services/analytics/AnalyticsPurchase.h"

namespace carom {

// Connects to the install-attribution service in the second boot pass and reports progress events
// and completed purchases to it. Off on the Amazon and Huawei stores and unless "enable Tenjin Plugin
// in release" is set; without an API key ("TenjinKey" missing, empty or "NA") nothing is connected
// or sent. Everything before the second pass is dropped. Main thread only.
class TenjinController : public BootableComponent {
 public:
  static constexpr const char* kApiKey = "TenjinKey";
  static constexpr const char* kEnableKey = "enable Tenjin Plugin in release";
  static constexpr const char* kTrackIAPsKey = "enable Tenjin IAP tracking";
  static constexpr const char* kValidateIAPsKey = "enable Tenjin IAP validation";
  static constexpr const char* kOptInParamsKey = "Tenjin Opt-In Params";

  void bootstrapDidComplete(BootCompletion completion) override;

  // With a non-empty value the event carries it.
  static void trackCustomEvent(std::string_view eventName, std::string_view eventValue);
  static void trackSuccessIAP(const AnalyticsPurchase& purchase);
  static void completedPurchase(std::string_view productId, std::string_view currencyCode, int quantity,
                                double unitPrice);
  static void completedAndroidPurchase(std::string_view productId, std::string_view currencyCode, int quantity,
                                       double unitPrice, const std::optional<std::string>& receipt,
                                       const std::optional<std::string>& signature);
  static void completedIosPurchase(std::string_view productId, std::string_view currencyCode, int quantity,
                                   double unitPrice, const std::string& transactionId, const std::string& receipt);

  // The enable rule: a phone player, not the Amazon or Huawei store, and the release switch on.
  static bool attributionAllowed(RuntimePlatform platform, EnvironmentMarketplace store, bool releaseSwitch);

  static bool isTenjinEnabled() { return isTenjinEnabled_; }
  static bool trackIAPs() { return trackIAPs_; }
  static bool validateIAPs() { return validateIAPs_; }
  // Back to the state before any boot (a fresh process).
  static void resetForNewRun();

 private:
  // The client of the configured key, or none.
  static AttributionClient* client();

  static inline bool isTenjinEnabled_ = false;
  static inline bool trackIAPs_ = false;
  static inline bool validateIAPs_ = false;
};

}  // namespace carom
