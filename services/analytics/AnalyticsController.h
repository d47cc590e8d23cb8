#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/boot/BootableComponent.h"
#include "services/analytics/AnalyticsProvider.h"
#include "services/analytics/AnalyticsRecord.h"

namespace carom {

// The analytics facade: a boot-chain member that creates the providers the configuration asks for
// and sends every event to each in turn. A provider's failure is logged and, when the caller asks,
// queued to be reported as "ANALYTICS_ERRORS" at the next boot. Events are built in the one reused
// record: check ready(), clear it, fill it, logEvent. Main thread only.
class AnalyticsController : public BootableComponent {
 public:
  void bootstrap(BootCompletion completion) override;

  // The master switch is on, the boot has run and some provider exists.
  bool ready() const;
  void initialiseAnalyticsDict() { analyticsDictCache.clear(); }
  // Sends to every provider; true when none failed.
  bool logEvent(const std::string& eventName, AnalyticsRecord& eventData, bool logErrorEvents);
  // Reports a purchase to every provider, each failure logged.
  void reportTransaction(const AnalyticsTransaction& transaction);
  void setUserID(const std::string& userID);
  void flushEvents();
  void tryLogErrors();

  static bool sendAnalytics() { return sendAnalytics_; }
  static std::string errorsToLogNextBoot();
  static void addErrorToLogNextBoot(std::string_view eventName, std::string_view error);

  static bool isDataDodgy();
  // The time cut to whole 30 s steps (toward zero), clamped to [0, maximum].
  static int roundTime(int time, int maximum);
  // The time rounded to the nearest 30 s step (halves to even), clamped to [0, maximum].
  static float roundTime(float time, float maximum);
  // The square root of the seconds, rounded down.
  static int groupIntToIncrement(float seconds);

  std::size_t providerCount() const { return providers.size(); }

 protected:
  // The providers the configuration enables, in sending order.
  virtual std::vector<std::unique_ptr<AnalyticsProvider>> createProviders();

  AnalyticsRecord analyticsDictCache;

 private:
  std::vector<std::unique_ptr<AnalyticsProvider>> providers;
  bool bootstrapCompleted = false;
  static inline bool sendAnalytics_ = false;
};

}  // namespace carom
