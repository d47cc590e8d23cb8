#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "foundation/startup/BootSceneLoader.h"
#include "foundation/startup/BuildTimeFlagLoader.h"
#include "foundation/startup/GameFlowController.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "tests/support/TestGame.h"

namespace carom {

// The game's own scenes booted in a fresh data folder, as a new process would boot them.
class StartupFixture : public ::testing::Test {
 protected:
  StartupFixture() {
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, BuildTimeFlagLoader::kDidBootKey);
  }
  ~StartupFixture() override { KDebug::SetLogLevel(KDebug::LogLevel::None); }

  // Loads the start-up scene and steps until the loader has copied the flags (which set the build's
  // log level), then logs everything.
  void startLoader() {
    ASSERT_TRUE(game.boot());
    BootSceneLoader* loader = findObjectOfType<BootSceneLoader>();
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(game.stepUntil([&] { return loader->bootstrapped; }, 10));
    KDebug::SetLogLevel(KDebug::LogLevel::All);
  }

  bool bootToTheEnd() {
    return game.stepUntil([] { return GameFlowController::BootstrapHasCompleted; }, 200);
  }

  std::size_t logged(std::string_view text) { return game.log().count(text); }

  TestGame game;
};

}  // namespace carom
