/*
 * Creates the component on game objects and checks, through the test game's log, that creation
 * alone changes the process-wide level.
 */
#include <gtest/gtest.h>

#include "engine/logging/SetKDebug.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

TEST(SetKDebug, AppliesTheBuildTimeLevelWhenCreated) {
  TestGame test;
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  // The first argument wins over both the second and the level set above.
  GameObject::create("logging")->addComponent<SetKDebug>(KDebug::LogLevel::WarningAndAbove, KDebug::LogLevel::All);
  KDebug::Log("[Test] plain");
  KDebug::LogWarning("[Test] warning");
  EXPECT_FALSE(test.log().contains("[Test] plain"));
  EXPECT_TRUE(test.log().contains("[Test] warning"));

  // Without arguments the component silences even errors.
  GameObject::create("default")->addComponent<SetKDebug>();
  KDebug::LogError("[Test] error");
  EXPECT_FALSE(test.log().contains("[Test] error"));
}

}  // namespace
}  // namespace carom
