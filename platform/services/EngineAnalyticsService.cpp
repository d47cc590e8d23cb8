#include "platform/services/EngineAnalyticsService.h"

#include "platform/services/LocalEngineAnalyticsService.h"

namespace carom {
namespace {

EngineAnalyticsService*& installed() {
  static EngineAnalyticsService* service = nullptr;
  return service;
}

}  // namespace

std::string_view analyticsResultName(AnalyticsResult result) {
  switch (result) {
    case AnalyticsResult::Ok: return "Ok";
    case AnalyticsResult::InvalidData: return "InvalidData";
    case AnalyticsResult::StorageFailed: return "StorageFailed";
  }
  return "Unknown";
}

EngineAnalyticsService& EngineAnalyticsService::current() {
  return installed() ? *installed() : LocalEngineAnalyticsService::shared();
}

void EngineAnalyticsService::install(EngineAnalyticsService* service) { installed() = service; }

}  // namespace carom
