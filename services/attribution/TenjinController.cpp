/*
 * Decides at boot whether attribution runs, connects the client, and then forwards events and
 * purchases to it. bootstrapDidComplete sets three static flags from platform, store and
 * configuration, and the tracking calls test them before doing anything. Each send asks client()
 * again, because the flags can be on while no usable key is configured. Purchases go out either
 * bare or with a receipt and signature unpacked from nested JSON.
 */
#include "services/attribution/TenjinController.h"

#include <nlohmann/json.hpp>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"

namespace carom {
namespace {

constexpr const char* kLog = "[TenjinController] ";

// Checks the type before get, which would throw on a number or an object. A missing member and one
// of another type both give nullopt.
std::optional<std::string> textMember(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace

// Calls completion whether or not attribution is enabled or a key exists, so the boot chain goes
// on in those cases too.
void TenjinController::bootstrapDidComplete(BootCompletion completion) {
  KDebug::LogOrange(std::string(kLog) + "Booting Tenjin Plugin...");
  EnvironmentController& config = EnvironmentController::instance();
  isTenjinEnabled_ = attributionAllowed(currentPlatform(), config.marketplace(), config.boolForKey(kEnableKey, false));
  KDebug::Log(std::string(kLog) + "Is Tenjin enabled: " + (isTenjinEnabled_ ? "True" : "False"));
  // When attribution is off, the two purchase flags are not read and keep their earlier values.
  // trackSuccessIAP tests isTenjinEnabled_ first for that reason.
  if (isTenjinEnabled_) {
    trackIAPs_ = config.boolForKey(kTrackIAPsKey, false);
    validateIAPs_ = config.boolForKey(kValidateIAPsKey, false);
    if (AttributionClient* attribution = client()) {
      std::vector<std::string> params;
      // Without the setting no parameter is opted into.
      if (const auto configured = config.objectForKey(kOptInParamsKey)) {
        std::string_view rest = *configured;
        // Splits at each bar and keeps empty pieces: "a|b" gives "a" and "b", while "a|" gives "a"
        // and "". The piece is stored before the test for the end, otherwise the last one would be
        // lost.
        while (true) {
          const std::size_t bar = rest.find('|');
          params.emplace_back(rest.substr(0, bar));
          KDebug::Log(std::string(kLog) + "found opt-in parameter: [" + params.back() + "]");
          if (bar == std::string_view::npos) break;
          rest.remove_prefix(bar + 1);
        }
      }
      // The parameters are handed over before connect, so they are already set when the connection
      // starts.
      attribution->optInParams(params);
      attribution->connect();
    }
  }
  completion();
}

// Depends on its arguments alone. Android with the switch on gives true, but the same phone with
// the Amazon store gives false.
bool TenjinController::attributionAllowed(RuntimePlatform platform, EnvironmentMarketplace store, bool releaseSwitch) {
  const bool phonePlayer = platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
  return phonePlayer && store != EnvironmentMarketplace::Amazon && store != EnvironmentMarketplace::Huawei &&
         releaseSwitch;
}

AttributionClient* TenjinController::client() {
  const std::string key = EnvironmentController::instance().stringForKey(kApiKey);
  // The comparison ignores case, so "na" also counts as no key.
  if (key.empty() || AsciiCase::equal(key, "NA")) return nullptr;
  return &AttributionService::current().clientForKey(key);
}

void TenjinController::trackCustomEvent(std::string_view eventName, std::string_view eventValue) {
  if (!isTenjinEnabled_) return;
  AttributionClient* attribution = client();
  if (attribution == nullptr) return;
  // An empty value selects the overload without one, so the event goes out by name only.
  if (eventValue.empty()) {
    attribution->sendEvent(eventName);
  } else {
    attribution->sendEvent(eventName, eventValue);
  }
}

void TenjinController::trackSuccessIAP(const AnalyticsPurchase& purchase) {
  if (!isTenjinEnabled_ || !trackIAPs_) return;
  const std::string& id = purchase.productID;
  const std::string& currency = purchase.isoCurrencyCode;
  const double price = purchase.localizedPrice;
  // Without validation the receipt is not parsed at all, so its content cannot stop the report.
  if (!validateIAPs_) {
    completedPurchase(id, currency, 1, price);
    return;
  }
  // The last argument turns exceptions off: malformed text gives a discarded value, which is not
  // an object, and the purchase is then not reported.
  const nlohmann::json receipt = nlohmann::json::parse(purchase.receipt, nullptr, false);
  if (!receipt.is_object()) return;
  std::optional<std::string> storeReceipt;
  std::optional<std::string> signature;
  // Payload is itself JSON stored as text, so it needs a second parse. If it holds json "A" and
  // signature "B", those become the receipt and the signature. If it is absent or unreadable, both
  // stay empty and the transaction is still sent.
  if (const auto payload = textMember(receipt, "Payload"); payload && !payload->empty()) {
    const nlohmann::json inner = nlohmann::json::parse(*payload, nullptr, false);
    if (inner.is_object()) {
      storeReceipt = textMember(inner, "json");
      signature = textMember(inner, "signature");
    }
  }
  completedAndroidPurchase(id, currency, 1, price, storeReceipt, signature);
}

void TenjinController::completedPurchase(std::string_view productId, std::string_view currencyCode, int quantity,
                                         double unitPrice) {
  if (AttributionClient* attribution = client()) {
    // The last three arguments are transaction id, receipt and signature. A bare purchase leaves
    // them all empty.
    attribution->transaction(productId, currencyCode, quantity, unitPrice, std::nullopt, std::nullopt, std::nullopt);
  }
}

void TenjinController::completedAndroidPurchase(std::string_view productId, std::string_view currencyCode, int quantity,
                                                double unitPrice, const std::optional<std::string>& receipt,
                                                const std::optional<std::string>& signature) {
  if (AttributionClient* attribution = client()) {
    // Fills receipt and signature but no transaction id. Either one may be nullopt and is passed
    // on as such.
    attribution->transaction(productId, currencyCode, quantity, unitPrice, std::nullopt, receipt, signature);
  }
}

void TenjinController::completedIosPurchase(std::string_view productId, std::string_view currencyCode, int quantity,
                                            double unitPrice, const std::string& transactionId,
                                            const std::string& receipt) {
  if (AttributionClient* attribution = client()) {
    // Fills transaction id and receipt, and leaves the signature empty.
    attribution->transaction(productId, currencyCode, quantity, unitPrice, transactionId, receipt, std::nullopt);
  }
}

// The flags are static and outlive any component object, so they need an explicit reset.
// Afterwards trackCustomEvent and trackSuccessIAP return at once until another boot enables them.
void TenjinController::resetForNewRun() {
  isTenjinEnabled_ = false;
  trackIAPs_ = false;
  validateIAPs_ = false;
}

}  // namespace carom
