/*
 * Passes events, purchases, the user id and flushes to whichever EngineAnalyticsService the slot
 * holds at the time of the call. A custom event is first checked for reserved names, then stripped
 * of purchase secrets, then sent as JSON. Only an event that gets as far as the service changes
 * lastResult, and only one the service refuses reaches AnalyticsErrorQueue; purchase transactions
 * touch neither.
 */
#include "services/analytics/EngineAnalyticsProvider.h"

#include "engine/logging/KDebug.h"
#include "engine/slots/ServiceSlot.h"
#include "platform/services/EngineAnalyticsService.h"
#include "services/analytics/AnalyticsErrorQueue.h"

namespace carom {
namespace {

constexpr const char* kPurchaseEvent = "EVENT_IAP_PURCHASED";
constexpr const char* kPurchaseOnlyKeys[] = {"transaction_id", "receipt", "signature"};

// The comparison is case-sensitive and looks at the start of the name only.
bool reserved(std::string_view name) { return name.starts_with(EngineAnalyticsService::kReservedPrefix); }

}  // namespace

void EngineAnalyticsProvider::setUserID(const std::string& userID) { ServiceSlot<EngineAnalyticsService>::current().setUserId(userID); }

void EngineAnalyticsProvider::flushEvents() { ServiceSlot<EngineAnalyticsService>::current().flush(); }

void EngineAnalyticsProvider::reportTransaction(const AnalyticsTransaction& transaction) {
  const AnalyticsResult result = ServiceSlot<EngineAnalyticsService>::current().transaction(
      transaction.productId, transaction.localizedPrice, transaction.isoCurrencyCode, transaction.receipt,
      transaction.signature);
  if (result != AnalyticsResult::Ok) {
    // A failed transaction is logged by product id alone, which keeps the receipt and signature
    // out of the log.
    KDebug::LogError("[EngineAnalyticsProvider] Transaction for '" + transaction.productId +
                     "' failed: " + std::string(analyticsResultName(result)));
  }
}

void EngineAnalyticsProvider::logEvent(const std::string& eventType, AnalyticsRecord& eventData) {
  if (reserved(eventType)) {
    KDebug::LogError("[EngineAnalyticsProvider] Event '" + eventType + "' dropped: the prefix '" +
                     std::string(EngineAnalyticsService::kReservedPrefix) + "' is reserved");
    return;
  }
  // One reserved key drops the whole event, not just that field. The return comes before
  // lastResult is set, so the code of the previous event stays.
  for (const auto& [key, value] : eventData.entries()) {
    if (!reserved(key)) continue;
    KDebug::LogError("[EngineAnalyticsProvider] Event '" + eventType + "' dropped: its key '" + key +
                     "' uses the reserved prefix '" + std::string(EngineAnalyticsService::kReservedPrefix) + "'");
    return;
  }
  if (eventType == kPurchaseEvent) {
    // Removes the fields from the caller's own record, so they are gone for whoever reads it
    // afterwards. This must happen before toJson below.
    for (const char* key : kPurchaseOnlyKeys) eventData.remove(key);
  }
  const AnalyticsResult result = ServiceSlot<EngineAnalyticsService>::current().customEvent(eventType, eventData.toJson());
  lastResult = static_cast<int>(result);
  if (result == AnalyticsResult::Ok) return;
  const std::string name(analyticsResultName(result));
  KDebug::LogError("[EngineAnalyticsProvider] Event '" + eventType + "' failed: " + name);
  AnalyticsErrorQueue::add(eventType, name);
}

}  // namespace carom
