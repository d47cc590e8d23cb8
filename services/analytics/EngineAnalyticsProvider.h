#pragma once

#include "services/analytics/AnalyticsProvider.h"

namespace carom {

// Sends custom events and purchase transactions to the engine's analytics service. Events or keys
// under the service's reserved prefix are dropped with an error; a refused event is logged and
// queued for the next boot's error report.
class EngineAnalyticsProvider : public AnalyticsProvider {
 public:
  // The result code of the last custom event: -1 before any, 0 after a success.
  static inline int lastResult = -1;

  std::string typeName() const override { return "EngineAnalyticsProvider"; }
  void setUserID(const std::string& userID) override;
  void logEvent(const std::string& eventType, AnalyticsRecord& eventData) override;
  void flushEvents() override;
  void reportTransaction(const AnalyticsTransaction& transaction) override;
};

}  // namespace carom
