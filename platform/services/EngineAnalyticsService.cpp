/*
 * Gives each analytics result its log text, with "Unknown" for a value outside the enum, and
 * supplies the shared local service as the fallback.
 */
#include "platform/services/EngineAnalyticsService.h"

#include "platform/services/LocalEngineAnalyticsService.h"

namespace carom {

std::string_view analyticsResultName(AnalyticsResult result) {
  switch (result) {
    case AnalyticsResult::Ok: return "Ok";
    case AnalyticsResult::InvalidData: return "InvalidData";
    case AnalyticsResult::StorageFailed: return "StorageFailed";
  }
  return "Unknown";
}

EngineAnalyticsService& EngineAnalyticsService::fallback() { return LocalEngineAnalyticsService::shared(); }

}  // namespace carom
