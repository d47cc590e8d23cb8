#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace carom {

// One app's connection to the install-attribution service. Calls are reports; none answers.
class AttributionClient {
 public:
  virtual ~AttributionClient() = default;
  virtual void optInParams(const std::vector<std::string>& params) = 0;
  virtual void connect() = 0;
  virtual void sendEvent(std::string_view name) = 0;
  virtual void sendEvent(std::string_view name, std::string_view value) = 0;
  // Absent values are none.
  virtual void transaction(std::string_view productId, std::string_view currencyCode, int quantity, double unitPrice,
                           const std::optional<std::string>& transactionId, const std::optional<std::string>& receipt,
                           const std::optional<std::string>& signature) = 0;
};

// The install-attribution service: a client per API key.
class AttributionService {
 public:
  virtual ~AttributionService() = default;
  // The client of the key; the service keeps it alive.
  virtual AttributionClient& clientForKey(std::string_view apiKey) = 0;

  // The service this build talks to: the local stand-in on the desktop, unless one is installed.
  static AttributionService& current();
  // Installs another service (null restores the stand-in). The caller keeps it alive while installed.
  static void install(AttributionService* service);
};

}  // namespace carom
