/*
 * Passes analytics calls on to a list of providers: bootstrap reads the switches, creates the
 * providers and starts each one, and later calls must pass ready() before they reach the list.
 * Exceptions from booting, events, transactions and flushes are caught per provider in guarded, so
 * the next provider still gets its call. Event failures can be written to the stored error queue,
 * which bootstrap sends through this same logEvent as its last step.
 */
#include "services/analytics/AnalyticsController.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "engine/bridges/KiOSUtilities.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "services/analytics/AnalyticsErrorQueue.h"
#include "services/analytics/EngineAnalyticsProvider.h"
#include "services/analytics/FacebookAnalyticsProvider.h"

namespace carom {
namespace {

constexpr const char* kErrorsEvent = "ANALYTICS_ERRORS";

// Runs one provider call; a failure answers false with its message in `failure`.
template <class Call>
bool guarded(AnalyticsProvider& provider, Call&& call, std::string* failure = nullptr) {
  // Both handlers are needed: the second takes thrown values that do not derive from
  // std::exception, which would otherwise break out of the caller's loop over the providers.
  try {
    call(provider);
    return true;
  } catch (const std::exception& e) {
    if (failure) *failure = e.what();
  } catch (...) {
    if (failure) *failure = "unknown exception";
  }
  return false;
}

}  // namespace

std::vector<std::unique_ptr<AnalyticsProvider>> AnalyticsController::createProviders() {
  EnvironmentController& env = EnvironmentController::instance();
  std::vector<std::unique_ptr<AnalyticsProvider>> created;
  if (env.boolForKey("enable analytics facebook", false)) created.push_back(std::make_unique<FacebookAnalyticsProvider>());
  if (env.boolForKey("enable analytics engine", false)) created.push_back(std::make_unique<EngineAnalyticsProvider>());
  return created;
}

void AnalyticsController::bootstrap(BootCompletion completion) {
  EnvironmentController& env = EnvironmentController::instance();
  // Static, so sendAnalytics() can be asked without an instance; it stays false until bootstrap
  // has run, and both settings must be on.
  sendAnalytics_ = env.boolForKey("sendAnalytics", false) && env.boolForKey("enable analytics", false);
  providers = createProviders();
  // A provider that fails to boot stays in the list, so it still counts for ready() and still
  // receives later events.
  for (const auto& provider : providers) {
    std::string failure;
    if (!guarded(*provider, [](AnalyticsProvider& p) { p.bootstrap(); }, &failure)) {
      KDebug::LogError(fmt::format("[AnalyticsController] Error booting provider '{0}': {1}", provider->typeName(), failure));
    }
  }
  // Set before tryLogErrors runs, because ready() answers false until then and the stored errors
  // would not be sent.
  bootstrapCompleted = true;
  completion();
  tryLogErrors();
}

bool AnalyticsController::ready() const { return sendAnalytics_ && bootstrapCompleted && !providers.empty(); }

bool AnalyticsController::logEvent(const std::string& eventName, AnalyticsRecord& eventData, bool logErrorEvents) {
  if (!ready()) {
    KDebug::LogError("[AnalyticsController] Unable to log event '" + eventName +
                     "' - The analytics controller is not ready yet");
    return false;
  }
  // One failure turns the answer false for the whole event, yet the loop goes on to the remaining
  // providers.
  bool allSent = true;
  for (const auto& provider : providers) {
    std::string failure;
    if (guarded(*provider, [&](AnalyticsProvider& p) { p.logEvent(eventName, eventData); }, &failure)) continue;
    KDebug::LogError(fmt::format("[AnalyticsController] Error logging event '{0}' for provider '{1}': {2}", eventName,
                                 provider->typeName(), failure));
    if (logErrorEvents) addErrorToLogNextBoot(eventName, failure);
    allSent = false;
  }
  return allSent;
}

void AnalyticsController::reportTransaction(const AnalyticsTransaction& transaction) {
  if (!ready()) return;
  for (const auto& provider : providers) {
    std::string failure;
    if (!guarded(*provider, [&](AnalyticsProvider& p) { p.reportTransaction(transaction); }, &failure)) {
      KDebug::LogError(fmt::format("[AnalyticsController] Error reporting a transaction for provider '{0}': {1}",
                                   provider->typeName(), failure));
    }
  }
}

void AnalyticsController::setUserID(const std::string& userID) {
  if (!ready()) {
    KDebug::LogError("[AnalyticsController] Unable to set user ID '" + userID +
                     "' - The analytics controller is not ready yet");
    return;
  }
  for (const auto& provider : providers) provider->setUserID(userID);
}

void AnalyticsController::flushEvents() {
  if (!ready()) {
    KDebug::LogError("[AnalyticsController] Unable to flush events - The analytics controller is not ready yet");
    return;
  }
  for (const auto& provider : providers) {
    std::string failure;
    if (!guarded(*provider, [](AnalyticsProvider& p) { p.flushEvents(); }, &failure)) {
      KDebug::LogError(
          fmt::format("[AnalyticsController] Error flusing events for provider '{0}': {1}", provider->typeName(), failure));
    }
  }
}

void AnalyticsController::tryLogErrors() {
  // Passing false for logErrorEvents keeps a failed report from adding a new entry to the queue
  // that is being drained. The false that logEvent then returns makes drain stop and keep the
  // unsent pairs.
  AnalyticsErrorQueue::drain(
      analyticsDictCache, [this] { return ready(); },
      [this](AnalyticsRecord& record) { return logEvent(kErrorsEvent, record, false); });
}

std::string AnalyticsController::errorsToLogNextBoot() { return AnalyticsErrorQueue::stored(); }

void AnalyticsController::addErrorToLogNextBoot(std::string_view eventName, std::string_view error) {
  AnalyticsErrorQueue::add(eventName, error);
}

bool AnalyticsController::isDataDodgy() { return KiOSUtilities::canOpenDodgyURL(); }

// Integer division does the cutting: 89 / 30 is 2, giving 60, while -45 becomes -30 and then 0.
// The maximum is applied last, so 100 with a maximum of 75 gives 75, which is not a whole step.
int AnalyticsController::roundTime(int time, int maximum) { return std::min(std::max(time / 30 * 30, 0), maximum); }

float AnalyticsController::roundTime(float time, float maximum) {
  // nearbyint follows the current rounding mode, by default halves to even: 45 is 1.5 steps and
  // becomes 60, and 75 is 2.5 steps and also becomes 60.
  return std::min(std::max(std::nearbyint(time / 30.0f) * 30.0f, 0.0f), maximum);
}

int AnalyticsController::groupIntToIncrement(float seconds) {
  // The groups widen as time grows: 90 seconds gives 9, and 100 to 120 gives 10. Negative input is
  // answered before the root, which would be NaN.
  return seconds <= 0.0f ? 0 : static_cast<int>(std::floor(std::sqrt(seconds)));
}

}  // namespace carom
