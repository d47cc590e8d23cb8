#pragma once

#include <optional>
#include <string>

#include "services/analytics/AnalyticsRecord.h"

namespace carom {

// A purchase as the analytics services report it to the store's validation: kept apart from the
// event record, so receipts and signatures never travel with an event.
struct AnalyticsTransaction {
  std::string productId;
  double localizedPrice = 0.0;
  std::string isoCurrencyCode;
  std::optional<std::string> receipt;
  std::optional<std::string> signature;
};

// One analytics destination. Every operation does nothing by default and may throw; the
// controller catches per provider. Main thread only.
class AnalyticsProvider {
 public:
  virtual ~AnalyticsProvider() = default;

  // The name logs give the provider.
  virtual std::string typeName() const = 0;

  virtual void bootstrap() {}
  virtual void setUserID(const std::string& /*userID*/) {}
  virtual void setUserProperty(const std::string& /*propertyName*/, const std::string& /*propertyValue*/) {}
  // The record is shared with the providers after this one, which see any key it removes.
  virtual void logEvent(const std::string& /*eventType*/, AnalyticsRecord& /*eventData*/) {}
  virtual void flushEvents() {}
  // A processed purchase, reported before its purchase event.
  virtual void reportTransaction(const AnalyticsTransaction& /*transaction*/) {}
};

}  // namespace carom
