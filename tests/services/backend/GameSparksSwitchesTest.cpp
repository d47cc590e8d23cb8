/*
 * Walks a table of configuration values and network countries and checks for each whether
 * GameSparksController reports its backend as enabled.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/config/EnvironmentController.h"
#include "services/backend/GameSparksController.h"

namespace carom {
namespace {

TEST(GameSparksSwitchesTest, TheBackendIsOnOnlyWithAKeyTheSwitchAndOutsideTheChinaMode) {
  struct Case {
    std::optional<std::string> apiKey;
    std::optional<std::string> enabled;
    bool china;
    bool on;
  };
  // The first row is the only one that is on, and each other row differs from it in one input.
  // "na" counts as no key in either spelling.
  const Case cases[] = {
      {"key", "true", false, true},   {std::nullopt, "true", false, false}, {"", "true", false, false},
      {"na", "true", false, false},   {"nA", "true", false, false},         {"key", std::nullopt, false, false},
      {"key", "false", false, false}, {"key", "true", true, false},
  };
  EnvironmentController& configuration = EnvironmentController::instance();
  for (const Case& c : cases) {
    configuration.addEnvironmentValueForKey(c.apiKey, GameSparksController::kApiKeyKey);
    configuration.addEnvironmentValueForKey(c.enabled, GameSparksController::kEnableKey);
    RegionalModeInputs inputs;
    // The flag is copied into the function because the configuration still holds it after the
    // loop's last round.
    inputs.networkCountryCode = [china = c.china] { return std::string(china ? "CN" : "DE"); };
    configuration.setRegionalModeInputs(inputs);
    EXPECT_EQ(GameSparksController::IsGameSparksEnabled(), c.on)
        << c.apiKey.value_or("(none)") << " " << c.enabled.value_or("(none)") << " " << c.china;
  }
  // Puts default inputs back so the last row's Chinese network does not stay in the shared
  // configuration.
  configuration.setRegionalModeInputs({});
}

}  // namespace
}  // namespace carom
