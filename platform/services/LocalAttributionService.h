#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services/AttributionService.h"

namespace carom {

// The desktop stand-in for the install-attribution service: it keeps every call in order (for tests
// and the log) and writes each as a line of type "attribution" into the engine analytics stand-in's
// file. Neither the API key nor a receipt or signature is kept or written: only whether the last
// two were given. Main thread only.
class LocalAttributionService : public AttributionService, private AttributionClient {
 public:
  struct Call {
    // "optIn", "connect", "event" or "transaction".
    std::string kind{};
    // Opt-in parameters; the event's name and value; the product id and currency code.
    std::vector<std::string> texts{};
    int quantity = 0;
    double unitPrice = 0.0;
    std::optional<std::string> transactionId{};
    bool hasReceipt = false;
    bool hasSignature = false;
  };

  static LocalAttributionService& shared();

  AttributionClient& clientForKey(std::string_view apiKey) override;

  const std::vector<Call>& calls() const { return calls_; }
  void reset() { calls_.clear(); }

 private:
  void optInParams(const std::vector<std::string>& params) override;
  void connect() override;
  void sendEvent(std::string_view name) override;
  void sendEvent(std::string_view name, std::string_view value) override;
  void transaction(std::string_view productId, std::string_view currencyCode, int quantity, double unitPrice,
                   const std::optional<std::string>& transactionId, const std::optional<std::string>& receipt,
                   const std::optional<std::string>& signature) override;
  void record(Call call);

  std::vector<Call> calls_;
};

}  // namespace carom
