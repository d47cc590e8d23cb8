/*
 * Times the two ends of an analytics event separately: building and sending it through the
 * controller with a service that does no work, and writing one through the local service. Both use
 * the same level-end record, so the two figures concern the same data.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/BenchGame.h"
#include "engine/config/EnvironmentController.h"
#include "engine/slots/ServiceSlot.h"
#include "platform/core/GameObject.h"
#include "platform/services/LocalEngineAnalyticsService.h"
#include "services/analytics/AnalyticsController.h"
#include "services/analytics/EngineAnalyticsProvider.h"

namespace carom {
namespace {

// The engine service answering at once, so the figure is the game's own share of an event.
class CountingService : public EngineAnalyticsService {
 public:
  // Touching the size keeps the compiler from dropping the parameters as unused.
  AnalyticsResult customEvent(std::string_view, const nlohmann::ordered_json& parameters) override {
    benchmark::DoNotOptimize(parameters.size());
    return AnalyticsResult::Ok;
  }
  AnalyticsResult standardEvent(std::string_view, const nlohmann::ordered_json&) override { return AnalyticsResult::Ok; }
  AnalyticsResult transaction(std::string_view, double, std::string_view, const std::optional<std::string>&,
                              const std::optional<std::string>&) override {
    return AnalyticsResult::Ok;
  }
  void setUserId(std::string_view) override {}
  void flush() override {}
};

// Opens the controller's protected record, so the benchmark fills the same one the game reuses and
// not a fresh copy.
class TwoProviderController : public AnalyticsController {
 public:
  AnalyticsRecord& record() { return analyticsDictCache; }

 protected:
  // Two providers of the same kind make each event go out twice, which puts the per-provider cost
  // into the figure.
  std::vector<std::unique_ptr<AnalyticsProvider>> createProviders() override {
    std::vector<std::unique_ptr<AnalyticsProvider>> providers;
    providers.push_back(std::make_unique<EngineAnalyticsProvider>());
    providers.push_back(std::make_unique<EngineAnalyticsProvider>());
    return providers;
  }
};

// Mixes whole numbers, a flag and texts; the level id is a text although it looks like a number.
void fillLevelEnd(AnalyticsRecord& record) {
  record.setInt("coin_balance", 1250);
  record.setInt("continues_used", 1);
  record.setInt("heart_bal", 4);
  record.setBool("level_complete", true);
  record.setText("level_id", "42");
  record.setInt("powerups_used", 2);
  record.setText("result", "W");
  record.setInt("score", 18340);
  record.setInt("stars", 3);
  record.setInt("win_streak", 5);
}

// A typical event: ten keys built in the reused record and sent through two providers.
void BM_BuildAndSendLevelEnd(benchmark::State& state) {
  BenchGame game;
  // Both settings are in place before the controller is bootstrapped and the first event is
  // logged.
  EnvironmentController::instance().addEnvironmentValueForKey("true", "sendAnalytics");
  EnvironmentController::instance().addEnvironmentValueForKey("true", "enable analytics");
  CountingService service;
  // The handle must live through the loop to keep the service installed. Declared after the
  // service, it is destroyed first, so the slot never points at a dead object.
  SlotHandle serviceSlot = ServiceSlot<EngineAnalyticsService>::install(service);
  auto* controller = GameObject::create("Analytics")->addComponent<TwoProviderController>();
  controller->bootstrap(BootCompletion("Analytics", [] {}));
  for (auto _ : state) {
    // The record is reused, so it is prepared again before each fill; this cost is part of the
    // figure.
    controller->initialiseAnalyticsDict();
    fillLevelEnd(controller->record());
    benchmark::DoNotOptimize(controller->logEvent("EVENT_LEVEL_CONCLUDE", controller->record(), true));
  }
}
// No unit is set, so the library's default applies.
BENCHMARK(BM_BuildAndSendLevelEnd);

// The desktop stand-in's share: one JSON line appended to the data folder's file.
void BM_LocalServiceAppendsALine(benchmark::State& state) {
  BenchGame game;
  AnalyticsRecord record;
  fillLevelEnd(record);
  // The JSON object is made once before the loop, which leaves only the service's own work in the
  // timing.
  const nlohmann::ordered_json parameters = record.toJson();
  LocalEngineAnalyticsService& service = LocalEngineAnalyticsService::shared();
  for (auto _ : state) benchmark::DoNotOptimize(service.customEvent("EVENT_LEVEL_CONCLUDE", parameters));
}
// The file is really written, so the figure depends on the machine's disk and file system too.
BENCHMARK(BM_LocalServiceAppendsALine);

}  // namespace
}  // namespace carom
