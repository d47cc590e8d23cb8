/*
 * Gives analytics tests a booted state store and a controller whose single provider writes into an
 * AnalyticsLog owned by the fixture. Events pass from the controller to RecordingProvider, which
 * either copies them into the log or throws to play a failing provider. Tests call bootAnalytics
 * themselves, so they can first prepare the queue, the switches or failOn.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/config/EnvironmentController.h"
#include "services/analytics/AnalyticsReadings.h"
#include "services/analytics/WumbleAnalyticsController.h"
#include "tests/foundation/support/BootedStateStore.h"

namespace carom {

// What a recording provider saw: each event with a copy of its record, and each transaction.
struct AnalyticsLog {
  struct Sent {
    std::string name;
    AnalyticsRecord record;
  };
  std::vector<Sent> events;
  std::vector<AnalyticsTransaction> transactions;
  // Events with this name make the provider throw.
  std::string failOn;
};

class RecordingProvider : public AnalyticsProvider {
 public:
  explicit RecordingProvider(AnalyticsLog& log) : log_(log) {}
  std::string typeName() const override { return "RecordingProvider"; }
  void logEvent(const std::string& eventType, AnalyticsRecord& eventData) override {
    // The throw comes before the push, so a refused event leaves no entry in the log. Tests rely
    // on the message text, which ends up in the error queue.
    if (eventType == log_.failOn) throw std::runtime_error("refused " + eventType);
    log_.events.push_back({eventType, eventData});
  }
  void reportTransaction(const AnalyticsTransaction& transaction) override { log_.transactions.push_back(transaction); }

 private:
  AnalyticsLog& log_;
};

// The game's analytics controller sending to one recording provider.
class RecordingAnalyticsController : public WumbleAnalyticsController {
 public:
  // Must be set before bootstrap, because createProviders dereferences it. It is borrowed and has
  // to outlive the controller's providers.
  AnalyticsLog* log = nullptr;

 protected:
  std::vector<std::unique_ptr<AnalyticsProvider>> createProviders() override {
    std::vector<std::unique_ptr<AnalyticsProvider>> providers;
    providers.push_back(std::make_unique<RecordingProvider>(*log));
    return providers;
  }
};

// A booted state store and a booted analytics controller with both switches on.
class AnalyticsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(state.boot());
    // The readings are shared by the whole process, so they are reset both before and after a
    // test.
    AnalyticsReadings::shared() = AnalyticsReadings();
    setEnv("sendAnalytics", "true");
    setEnv("enable analytics", "true");
  }
  void TearDown() override { AnalyticsReadings::shared() = AnalyticsReadings(); }

  static void setEnv(const char* key, const char* value) {
    EnvironmentController::instance().addEnvironmentValueForKey(value, key);
  }

  // May be called more than once in a test; each call makes a new controller that writes to the
  // same log. The completion writes to a local flag, so the boot has to finish inside bootstrap,
  // which the check confirms.
  RecordingAnalyticsController* bootAnalytics() {
    auto* controller = GameObject::create("Analytics")->addComponent<RecordingAnalyticsController>();
    controller->log = &sent;
    bool completed = false;
    controller->bootstrap(BootCompletion("Analytics", [&completed] { completed = true; }));
    EXPECT_TRUE(completed);
    return controller;
  }

  // Searches from the newest event and returns null if none has the name. The pointer goes stale
  // once another event is logged or the list is cleared.
  const AnalyticsLog::Sent* last(const std::string& name) const {
    for (auto it = sent.events.rbegin(); it != sent.events.rend(); ++it) {
      if (it->name == name) return &*it;
    }
    return nullptr;
  }

  BootedStateStore state;
  AnalyticsLog sent;
};

}  // namespace carom
