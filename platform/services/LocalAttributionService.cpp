#include "platform/services/LocalAttributionService.h"

#include <nlohmann/json.hpp>

#include "platform/services/LocalEngineAnalyticsService.h"

namespace carom {
namespace {

// Holds a plain pointer that is never deleted here, so an installed service must outlive its use;
// installing null brings the local one back.
AttributionService*& installed() {
  static AttributionService* service = nullptr;
  return service;
}

}  // namespace

AttributionService& AttributionService::current() {
  return installed() ? *installed() : LocalAttributionService::shared();
}

void AttributionService::install(AttributionService* service) { installed() = service; }

LocalAttributionService& LocalAttributionService::shared() {
  static LocalAttributionService service;
  return service;
}

// The same client answers for every key. AttributionClient is a private base, so outside callers
// get at its calls through this conversion.
AttributionClient& LocalAttributionService::clientForKey(std::string_view) { return *this; }

void LocalAttributionService::optInParams(const std::vector<std::string>& params) {
  record({.kind = "optIn", .texts = params});
}

void LocalAttributionService::connect() { record({.kind = "connect"}); }

void LocalAttributionService::sendEvent(std::string_view name) {
  record({.kind = "event", .texts = {std::string(name)}});
}

void LocalAttributionService::sendEvent(std::string_view name, std::string_view value) {
  record({.kind = "event", .texts = {std::string(name), std::string(value)}});
}

void LocalAttributionService::transaction(std::string_view productId, std::string_view currencyCode, int quantity,
                                          double unitPrice, const std::optional<std::string>& transactionId,
                                          const std::optional<std::string>& receipt,
                                          const std::optional<std::string>& signature) {
  // has_value tests presence, not content: an empty receipt still counts as given.
  record({.kind = "transaction",
          .texts = {std::string(productId), std::string(currencyCode)},
          .quantity = quantity,
          .unitPrice = unitPrice,
          .transactionId = transactionId,
          .hasReceipt = receipt.has_value(),
          .hasSignature = signature.has_value()});
}

void LocalAttributionService::record(Call call) {
  nlohmann::ordered_json fields;
  fields["call"] = call.kind;
  fields["texts"] = call.texts;
  // Other kinds leave these fields at their defaults, which would read as real zeros in the file.
  if (call.kind == "transaction") {
    fields["quantity"] = call.quantity;
    fields["unit_price"] = call.unitPrice;
    fields["transaction_id"] = call.transactionId ? nlohmann::ordered_json(*call.transactionId) : nullptr;
    fields["has_receipt"] = call.hasReceipt;
    fields["has_signature"] = call.hasSignature;
  }
  LocalEngineAnalyticsService::shared().serviceRecord("attribution", std::move(fields));
  // Moved last, since the fields above are read from call; it is kept whatever the write returned.
  calls_.push_back(std::move(call));
}

}  // namespace carom
