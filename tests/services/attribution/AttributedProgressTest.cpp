/*
 * Checks which analytics calls are passed on to attribution. The fixture boots a TenjinController
 * on the local attribution service, the tests drive the analytics controller, and attributed()
 * turns the calls the service recorded into lines to compare. The Tenjin boot has to come before
 * any analytics call, with its key, switch and marketplace already set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/LocalAttributionService.h"
#include "services/attribution/TenjinController.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace carom {
namespace {

// The analytics controller hands progress on to attribution: onboarding steps from 0, and
// main-map level starts and wins.
class AttributedProgressTest : public AnalyticsFixture {
 protected:
  void SetUp() override {
    AnalyticsFixture::SetUp();
    setEnv("marketplaceForLinking", "google");
    setEnv(TenjinController::kApiKey, "key");
    setEnv(TenjinController::kEnableKey, "true");
    // The controller keeps state that outlives a test, so it is reset before the boot here and
    // again in TearDown.
    TenjinController::resetForNewRun();
    auto* tenjin = GameObject::create("TenjinController")->addComponent<TenjinController>();
    tenjin->bootstrapDidComplete(BootCompletion("TenjinController", [] {}));
    // Comes last because booting Tenjin records calls of its own, which would otherwise stand
    // ahead of the lines the tests expect.
    LocalAttributionService::shared().reset();
  }
  void TearDown() override {
    for (const char* key : {TenjinController::kApiKey, TenjinController::kEnableKey}) {
      EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key);
    }
    TenjinController::resetForNewRun();
    LocalAttributionService::shared().reset();
    AnalyticsFixture::TearDown();
  }
  // One line per recorded call, in order: the kind, then its texts with spaces between, as in
  // "event EVENT_LEVEL_START 3".
  static std::vector<std::string> attributed() {
    std::vector<std::string> out;
    for (const auto& call : LocalAttributionService::shared().calls()) {
      std::string line = call.kind;
      for (const std::string& text : call.texts) line += " " + text;
      out.push_back(line);
    }
    return out;
  }
};

// Nine calls leave four lines. Step -1 is dropped and step 0 kept; an empty map name and "Main"
// both count as the main map, while "event_map" does not; of the results on the main map, L and X
// are dropped and W is kept.
TEST_F(AttributedProgressTest, StepsFromZeroAndMainMapStartsAndWinsAreAttributed) {
  WumbleAnalyticsController* analytics = bootAnalytics();
  analytics->logEventOnboardingStep(-1, "intro", "first");
  analytics->logEventOnboardingStep(0, "aim", "first");
  analytics->logEventLevelStart(3, "", "");
  analytics->logEventLevelStart(4, "", "Main");
  analytics->logEventLevelStart(5, "", "event_map");
  analytics->logEventLevelConclude(3, "L", 10, 0, "", "main");
  analytics->logEventLevelConclude(3, "X", 10, 0, "", "main");
  analytics->logEventLevelConclude(4, "W", 90, 2, "", "main");
  analytics->logEventLevelConclude(5, "W", 90, 2, "", "event_map");
  EXPECT_EQ(attributed(), (std::vector<std::string>{"event EVENT_TUTORIAL_STEP 0", "event EVENT_LEVEL_START 3",
                                                    "event EVENT_LEVEL_START 4", "event EVENT_LEVEL_CONCLUDE 4"}));
}

TEST_F(AttributedProgressTest, NothingIsAttributedWhileAnalyticsIsOff) {
  setEnv("enable analytics", "false");
  WumbleAnalyticsController* analytics = bootAnalytics();
  analytics->logEventLevelStart(3, "", "main");
  EXPECT_TRUE(attributed().empty());
}

}  // namespace
}  // namespace carom
